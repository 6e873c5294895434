#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine::detail {

// One collision triangle with its bounds.
struct TileTriangle {
  glm::vec3 a, b, c;
  glm::vec3 min, max;
};

// The triangles of a mesh whose centres fall in one cube of its local space. A wall mesh is cut
// into tiles so that each part has tight bounds and a dig replaces only the tiles it changed.
struct TriangleTile {
  std::uint64_t key = 0;       // the cube's packed cell coordinates
  std::uint64_t revision = 0;  // changes whenever the triangles do
  std::shared_ptr<const std::vector<TileTriangle>> triangles;
  glm::vec3 min{0.0f}, max{0.0f};
  // Order- and numbering-independent fingerprint of the triangles, before duplicates are dropped.
  std::uint64_t fingerprint = 0;
  std::uint32_t sourceCount = 0;
};

}  // namespace engine::detail
