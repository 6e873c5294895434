#include "platform/physics/mesh_collider.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  ++refreshCount_;
}

}  // namespace engine
