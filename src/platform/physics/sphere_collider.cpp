/*
 * Stores the new radius before ShapeChanged runs, so it sees it.
 */
#include "platform/physics/sphere_collider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

}  // namespace engine
