#include "terrain/planet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/perlin_noise.h"

namespace tc {

void Planet::GeneratePlanet() {
  const std::int32_t n = std::clamp(resolution, kMinResolution, kMaxResolution);
  if (!edge_) edge_ = gameObject().GetComponent<engine::EdgeCollider>();

  auto disc = std::make_shared<engine::Mesh>();
  disc->vertices.resize(static_cast<size_t>(n) + 1, glm::vec3(0.0f));
  std::vector<glm::vec2> points(static_cast<size_t>(n));
  // n - 1 steps, so that the first and the last point both sit at angle 0 and close the rim.
  const float angleStep = 6.2831855f / static_cast<float>(n - 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const float angle = angleStep * static_cast<float>(i);
    const float c = std::cos(angle), s = std::sin(angle);
    const float noise = engine::PerlinNoise((c + noiseXOffset) * noiseStep, noiseStep * (s + noiseYOffset));
    const float r = radius + noise * noiseMagnitude;
    disc->vertices[static_cast<size_t>(i) + 1] = {c * r, s * r, 0.0f};
    points[static_cast<size_t>(i)] = {c * r, s * r};
  }
  if (edge_) edge_->SetPoints(std::move(points));

  // A fan around the centre; the last triangle joins the coinciding first and last rim points.
  disc->triangles.reserve(static_cast<size_t>(n) * 3);
  const auto index = [](std::int32_t i) { return static_cast<std::uint32_t>(i); };
  for (std::int32_t j = 0; j < n - 1; ++j) disc->triangles.insert(disc->triangles.end(), {0, index(j + 2), index(j + 1)});
  disc->triangles.insert(disc->triangles.end(), {0, 1, index(n)});
  disc->RecalculateNormals();
  ++disc->version;
  mesh_ = disc;
  if (filter) filter->mesh = std::move(disc);
}

}  // namespace tc
