#pragma once
#include <vector>

#include "platform/physics/internal/triangle_tile.h"
#include "platform/render/mesh.h"

namespace engine::detail {

// Cuts a triangle mesh into tiles (cubes of kTileSize in the mesh's local space). Rebuilding from
// a new mesh keeps every tile whose triangles did not move, even when the mesh numbers its
// vertices differently, so that only the changed tiles need new collision shapes.
class MeshTiling {
 public:
  // Tiles small enough for a brute-force pass over their triangles, large enough to be few.
  static constexpr float kTileSize = 2.0f;

  void Rebuild(const Mesh& mesh);
  // Sorted by key.
  const std::vector<TriangleTile>& tiles() const { return tiles_; }

 private:
  std::vector<TriangleTile> tiles_;
  std::uint64_t lastRevision_ = 0;
};

}  // namespace engine::detail
