/*
 * Stores a new radius or height as given, then rebuilds any registered shape.
 */
#include "platform/physics/capsule_collider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

}  // namespace engine
