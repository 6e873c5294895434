#pragma once
#include <glm/glm.hpp>

#include "platform/core/object_ref.h"
#include "platform/core/ref.h"

namespace engine {

class Collider;

// The nearest surface a ray met.
struct RaycastHit {
  ObjectRef object;       // the object that carries the collider
  Ref<Collider> collider;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // outward, facing the ray
  float distance = 0.0f;   // from the ray's origin
};

}  // namespace engine
