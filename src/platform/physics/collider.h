#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/collider_shape.h"

namespace engine {

class PhysicsWorld;

namespace detail {
struct ColliderEntry;
}

// A collision shape on a scene object. While active and enabled it takes part in the physics of
// its world: alone it is a static shape that follows its object when the object is moved; with a
// Rigidbody on the same object it is that body's shape. A trigger collider reports overlaps
// instead of pushing back. The layer is the object's layer.
class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports bodies entering it and lets them through.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin, along the object's axes.
  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);

  // The shape the physics builds for this collider.
  virtual ColliderShape shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Rebuilds the physics shape after a change of size.
  void ShapeChanged();
  // The physics this collider takes part in now, or nullptr.
  PhysicsWorld* registeredWith() const;

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  detail::ColliderEntry* entry_ = nullptr;  // set while registered
};

}  // namespace engine
