#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace engine {

// A static collision shape made from a triangle mesh. SetMesh takes a snapshot of the mesh's
// triangles: later changes to the mesh reach the collider only through another SetMesh.
class MeshCollider : public Component {
 public:
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  // How many times a mesh was handed over.
  int refreshCount() const { return refreshCount_; }

 private:
  std::shared_ptr<const Mesh> mesh_;
  int refreshCount_ = 0;
};

}  // namespace engine
