#pragma once
#include <memory>

#include "platform/core/mesh.h"

// A double-sided wall band as the terrain builds it: per segment four corners and four triangles,
// the last two the first two wound the other way; 0.5 deep below the top line.
inline void AddWallSegment(engine::Mesh& mesh, glm::vec3 from, glm::vec3 to) {
  const auto start = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {from, to, from + glm::vec3(0, -0.5f, 0), to + glm::vec3(0, -0.5f, 0)});
  for (const std::uint32_t i : {0u, 2u, 3u, 3u, 1u, 0u, 0u, 3u, 2u, 3u, 0u, 1u}) mesh.triangles.push_back(start + i);
}

// A straight wall from one point to another in segments of the given length.
inline std::shared_ptr<engine::Mesh> StraightWall(glm::vec3 from, glm::vec3 to, float segment = 0.25f) {
  auto mesh = std::make_shared<engine::Mesh>();
  const int count = std::max(1, static_cast<int>(glm::length(to - from) / segment + 0.5f));
  for (int i = 0; i < count; ++i)
    AddWallSegment(*mesh, from + (to - from) * (float(i) / count), from + (to - from) * (float(i + 1) / count));
  return mesh;
}
