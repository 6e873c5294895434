#include "terrain/mesh_pool.h"

namespace tc {

std::shared_ptr<engine::Mesh> MeshPool::Acquire() {
  for (auto& mesh : meshes_)
    if (mesh && mesh.use_count() == 1) return mesh;
  for (auto& mesh : meshes_)
    if (!mesh) return mesh = std::make_shared<engine::Mesh>();
  // Everyone still holds the ones we have: let the oldest go to its holders.
  auto& replaced = meshes_[oldest_];
  oldest_ = (oldest_ + 1) % meshes_.size();
  return replaced = std::make_shared<engine::Mesh>();
}

}  // namespace tc
