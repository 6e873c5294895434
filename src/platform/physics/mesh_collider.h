#pragma once
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/internal/mesh_tiling.h"
#include "platform/core/mesh.h"

namespace engine {

// A static collision shape made from a triangle mesh in the object's local space (a Rigidbody
// never drives it). SetMesh takes a snapshot of the mesh's triangles: later changes to the mesh
// reach the collider only through another SetMesh. A new mesh replaces only the parts of the shape
// whose triangles changed.
class MeshCollider : public Collider {
 public:
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  // How many times a mesh was handed over.
  int refreshCount() const { return refreshCount_; }

  ColliderShape shape() const override { return {ColliderShape::Kind::Mesh, 0.0f, 0.0f, glm::vec3(0.0f)}; }

 private:
  friend class PhysicsWorld;

  std::shared_ptr<const Mesh> mesh_;
  detail::MeshTiling tiling_;
  int refreshCount_ = 0;
};

}  // namespace engine
