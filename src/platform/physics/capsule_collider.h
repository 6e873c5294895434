#pragma once
#include "platform/physics/collider.h"

namespace engine {

// An upright capsule (along the object's y axis) around the collider's centre; its height runs
// from the bottom of the lower cap to the top of the upper one.
class CapsuleCollider : public Collider {
 public:
  // World units.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, caps included; never less than twice the radius in effect.
  float height() const { return height_; }
  void SetHeight(float height);

  ColliderShape shape() const override { return {ColliderShape::Kind::Capsule, radius_, height_, glm::vec3(0.0f)}; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace engine
