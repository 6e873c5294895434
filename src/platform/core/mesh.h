#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangle mesh data as the renderer and the physics read it. Buffers keep their capacity when
// refilled, so rebuilding a mesh every frame does not allocate.
struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> triangles;  // three indices per triangle
  std::uint64_t version = 0;             // bumped by whoever changes the data
  // A closed solid whose triangles turn counter-clockwise seen from outside: its inside never
  // shows, so the renderer skips the triangles facing away.
  bool closed = false;

  void Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    ++version;
  }
  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
};

}  // namespace engine
