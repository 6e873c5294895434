/*
 * Stores the new size, then has any registered physics shape rebuilt.
 */
#include "platform/physics/box_collider.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = size;
  ShapeChanged();
}

}  // namespace engine
