/*
 * Stores a mesh, retiles it (null counts as an empty one) and then lets the registered world
 * update its parts.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/physics/internal/collider_entry.h"
#include "platform/physics/physics_world.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  tiling_.Rebuild(mesh_ ? *mesh_ : Mesh{});
  ++refreshCount_;
  if (PhysicsWorld* physics = registeredWith()) physics->MeshChanged(*this);
}

}  // namespace engine
