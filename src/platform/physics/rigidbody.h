#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/rigidbody_constraints.h"

namespace engine {

namespace detail {
struct ColliderEntry;
}

// Makes the first sphere, capsule or box collider of its object a simulated body: gravity,
// contacts and velocity move the object. Without such a collider nothing moves it. Settings may
// be changed at any time; the velocity is kept while no collider is there.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  // World units per second.
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 velocity);
  // Kilograms, more than zero; only the ratio between bodies shows.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // The share of the velocity lost per second, as 1 / (1 + drag × dt) per step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  // The same for turning.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  // Whether the world's gravity pulls the body.
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // A kinematic body is moved only by its transform; it pushes others but nothing pushes it.
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  // Frozen axes of motion and of turning.
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // Rebuilds the body after a change of its settings.
  void SettingsChanged();

  glm::vec3 velocity_{0.0f};
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  detail::ColliderEntry* driven_ = nullptr;  // the collider it drives, while it does
};

}  // namespace engine
