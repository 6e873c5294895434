#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/core/mesh.h"

namespace engine {

// A mesh's copy on the GPU: a vertex array with interleaved position, normal and texture
// coordinates (attributes 0, 1, 2), its triangle indices, and the bounds of its vertices. A mesh
// without normals is shaded flat: it is laid out by FlatFaceMesh, each triangle's last corner
// carrying its face normal. The vertex array also reads the mesh's own instance buffer
// (attributes 3..9, one DrawInstance each), which a draw fills before it draws.
//
// The vertex array's layout is set once, when it is made, and never again: a software renderer
// compiles its vertex fetch for a layout, and GL drivers handle a vertex array that keeps changing
// as a dynamic one with a layout of its own, so re-pointing attributes before draws made it
// compile anew in the middle of play.
struct GpuMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  unsigned instanceBuffer = 0;
  int indexCount = 0;
  bool closed = false;  // see Mesh::closed
  bool flatFaces = false;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

// GPU copies of CPU meshes, following them by their version: a mesh is uploaded when first seen
// and again only when its version changed. Copies of meshes nobody holds any more are freed.
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The mesh's GPU copy, uploaded first when it is new or changed; nullptr for an empty mesh.
  const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
  // Frees the copies of meshes that no longer exist.
  void FreeUnused();
  // Uploads since the cache was made.
  std::uint64_t uploadCount() const { return uploadCount_; }

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    GpuMesh gpu;
  };
  void Upload(const Mesh& mesh, GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> entries_;
  std::uint64_t uploadCount_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
