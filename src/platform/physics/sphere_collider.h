#pragma once
#include "platform/physics/collider.h"

namespace engine {

// A sphere around the collider's centre.
class SphereCollider : public Collider {
 public:
  // World units.
  float radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape shape() const override { return {ColliderShape::Kind::Sphere, radius_, 0.0f, glm::vec3(0.0f)}; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
