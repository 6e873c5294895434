#pragma once
#include <glm/glm.hpp>

namespace engine {

// What a collider asks the physics to build, in world units (the object's scale does not size
// colliders). A mesh collider's triangles come from its mesh instead.
struct ColliderShape {
  enum class Kind { Sphere, Capsule, Box, Mesh };
  Kind kind = Kind::Sphere;
  float radius = 0.0f;        // sphere, capsule
  float height = 0.0f;        // capsule: end to end, caps included, along the object's y axis
  glm::vec3 size{0.0f};       // box: full extents along the object's axes
};

}  // namespace engine
