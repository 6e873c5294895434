#pragma once
#include "platform/physics/collider.h"

namespace engine {

// A box along the object's axes around the collider's centre.
class BoxCollider : public Collider {
 public:
  // Full extents.
  glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 size);

  ColliderShape shape() const override { return {ColliderShape::Kind::Box, 0.0f, 0.0f, size_}; }

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
