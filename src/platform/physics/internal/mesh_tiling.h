#pragma once
#include <vector>

#include "platform/physics/internal/triangle_tile.h"
#include "platform/core/mesh.h"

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
  // One source triangle: where its corners start in the mesh's index list, and its fingerprint.
  struct Source {
    std::uint32_t first;
    std::uint64_t fingerprint;
  };
  // Cell keys to tile slots, in the order the cells are first met; open addressing, at most half
  // full.
  class CellTable {
   public:
    void Clear();
    int SlotOf(std::uint64_t key);
    const std::vector<std::uint64_t>& keys() const { return keys_; }

   private:
    void Grow();
    std::vector<int> buckets_;
    std::vector<std::uint64_t> keys_;
  };

  std::vector<TileTriangle> CollectTriangles(const Mesh& mesh, std::size_t slot);

  std::vector<TriangleTile> tiles_;
  std::uint64_t lastRevision_ = 0;
  // Scratch kept between rebuilds, so that a rebuild allocates only for the tiles it changes.
  std::vector<std::uint64_t> vertexHashes_;
  CellTable cells_;
  std::vector<int> slotOfTriangle_;
  std::vector<std::uint32_t> slotStart_;
  std::vector<Source> sources_;
  std::vector<std::uint64_t> slotFingerprint_;
};

}  // namespace engine::detail
