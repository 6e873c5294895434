/*
 * Assembles meshes from triangles, with each solid reduced to calls of Face and FaceQuad. These
 * append three fresh vertices per triangle and leave sharing to Build, which merges equal corners,
 * hands the mesh over and starts an empty one. The solids order their corners counter-clockwise as
 * seen from outside, which the renderer's culling of closed meshes relies on. The public Triangle
 * and Quad set loose_ and the solids do not, so Build can tell whether the result is closed.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Angles run from +x towards +z, which is clockwise seen from above; the solids order their
// corners to suit.
glm::vec3 Ring(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

}  // namespace

MeshBuilder& MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, MeshTag tag) {
  loose_ = true;
  return Face(a, b, c, tag);
}

MeshBuilder& MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, MeshTag tag) {
  loose_ = true;
  return Face(a, b, c, tag).Face(a, c, d, tag);
}

MeshBuilder& MeshBuilder::Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, MeshTag tag) {
  // Part 2 in the second colour becomes (2, 1). All three corners get the same pair, so it stays
  // constant across the face.
  const glm::vec2 uv(tag.part, tag.secondColor ? 1.0f : 0.0f);
  for (const glm::vec3& p : {a, b, c}) {
    mesh_->vertices.push_back(p);
    mesh_->uv.push_back(uv);
    mesh_->triangles.push_back(static_cast<std::uint32_t>(mesh_->vertices.size() - 1));
  }
  return *this;
}

MeshBuilder& MeshBuilder::FaceQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, MeshTag tag) {
  return Face(a, b, c, tag).Face(a, c, d, tag);
}

MeshBuilder& MeshBuilder::Box(glm::vec3 center, glm::vec3 size, MeshTag tag) {
  const glm::vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return center + glm::vec3(x * h.x, y * h.y, z * h.z); };
  // Counter-clockwise seen from outside.
  FaceQuad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), tag);      // +z
  FaceQuad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), tag);  // -z
  FaceQuad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), tag);      // +x
  FaceQuad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), tag);  // -x
  FaceQuad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), tag);      // +y
  FaceQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), tag);  // -y
  return *this;
}

// Each segment adds four triangles, two for the wall and one for each cap, so 8 segments make 32.
MeshBuilder& MeshBuilder::Cylinder(glm::vec3 base, float radius, float height, int segments, MeshTag tag) {
  const glm::vec3 top = base + glm::vec3(0.0f, height, 0.0f);
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 b0 = base + Ring(a0, radius, 0.0f), b1 = base + Ring(a1, radius, 0.0f);
    const glm::vec3 t0 = top + Ring(a0, radius, 0.0f), t1 = top + Ring(a1, radius, 0.0f);
    FaceQuad(b0, t0, t1, b1, tag);
    Face(top, t1, t0, tag);
    Face(base, b0, b1, tag);
  }
  return *this;
}

// Ring 0 is the top pole and the last ring the bottom one. At a pole two corners of a quad
// coincide, so those bands get one triangle per segment: 8 segments and 4 rings give 8 * (1 + 2 +
// 2 + 1) = 48.
MeshBuilder& MeshBuilder::Sphere(glm::vec3 center, float radius, int segments, int rings, MeshTag tag) {
  auto point = [&](int ring, int i) {
    const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return center + Ring(a, radius * std::sin(polar), radius * std::cos(polar));
  };
  for (int ring = 0; ring < rings; ++ring)
    for (int i = 0; i < segments; ++i) {
      const glm::vec3 a = point(ring, i), b = point(ring, i + 1), c = point(ring + 1, i + 1), d = point(ring + 1, i);
      if (ring == 0) Face(a, c, d, tag);
      else if (ring == rings - 1) Face(a, b, d, tag);
      else FaceQuad(a, b, c, d, tag);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Capsule(glm::vec3 center, float radius, float height, int segments, MeshTag tag) {
  // Distance from the centre to each hemisphere's own centre: radius 0.5 and height 2 give 0.5. A
  // height below two radii gives 0, hence a full sphere of that radius, taller than asked.
  const float half = std::max(0.0f, height * 0.5f - radius);
  // Rings from the top pole to the bottom pole: two rings per hemisphere and the straight middle.
  const float polars[] = {0.0f, glm::quarter_pi<float>(), glm::half_pi<float>(), glm::half_pi<float>(),
                          3.0f * glm::quarter_pi<float>(), glm::pi<float>()};
  // The equator appears twice in the angles, once raised and once lowered, and the band between
  // the two is the straight wall.
  const float offsets[] = {half, half, half, -half, -half, -half};
  auto point = [&](int ring, int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return center + glm::vec3(0.0f, offsets[ring], 0.0f) +
           Ring(a, radius * std::sin(polars[ring]), radius * std::cos(polars[ring]));
  };
  for (int ring = 0; ring < 5; ++ring)
    for (int i = 0; i < segments; ++i) {
      const glm::vec3 a = point(ring, i), b = point(ring, i + 1), c = point(ring + 1, i + 1), d = point(ring + 1, i);
      if (ring == 0) Face(a, c, d, tag);
      else if (ring == 4) Face(a, b, d, tag);
      else FaceQuad(a, b, c, d, tag);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Disc(glm::vec3 center, float radius, float thickness, int segments, MeshTag tag) {
  const glm::vec3 front = center + glm::vec3(0.0f, 0.0f, thickness * 0.5f);
  const glm::vec3 back = center - glm::vec3(0.0f, 0.0f, thickness * 0.5f);
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 r0(radius * std::cos(a0), radius * std::sin(a0), 0.0f);
    const glm::vec3 r1(radius * std::cos(a1), radius * std::sin(a1), 0.0f);
    Face(front, front + r0, front + r1, tag);
    // The back takes r1 before r0, so that it faces -z.
    Face(back, back + r1, back + r0, tag);
    FaceQuad(back + r0, back + r1, front + r1, front + r0, tag);
  }
  return *this;
}

// A box of one tag shrinks from 36 corners to 8 vertices, still with 36 indices. Positions must
// match exactly, and the tag is part of the key, so parts of different colour do not share a
// vertex.
std::shared_ptr<Mesh> MeshBuilder::Build() {
  auto built = std::move(mesh_);
  // Corners shared by several triangles are stored once: the renderer shades faces flat without
  // per-face normals, and fewer vertices cost less to transform.
  std::map<std::tuple<float, float, float, float, float>, std::uint32_t> seen;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  for (std::uint32_t& index : built->triangles) {
    const glm::vec3 p = built->vertices[index];
    const glm::vec2 t = built->uv[index];
    const auto [found, added] = seen.emplace(std::tuple(p.x, p.y, p.z, t.x, t.y), static_cast<std::uint32_t>(vertices.size()));
    if (added) {
      vertices.push_back(p);
      uv.push_back(t);
    }
    index = found->second;
  }
  built->vertices = std::move(vertices);
  built->uv = std::move(uv);
  built->closed = !loose_;
  loose_ = false;
  ++built->version;
  // The move emptied mesh_; the builder needs a mesh again before the next call.
  mesh_ = std::make_shared<Mesh>();
  return built;
}

}  // namespace engine
