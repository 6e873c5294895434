/*
 * Holds a body's settings and passes changes to the physics world. While driven_ is set, velocity
 * is read from the Bullet body; otherwise velocity_ holds it. Other changed settings rebuild the
 * driven collider, whose new body reads them all afresh.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/collider_entry.h"
#include "platform/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // Takes the collider out entirely, since a rebuild would look up components while this one is
  // being destroyed.
  if (driven_) driven_->physics->Unregister(*driven_->collider);
}

glm::vec3 Rigidbody::velocity() const {
  return driven_ ? detail::ToGlm(driven_->body()->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  velocity_ = velocity;
  if (!driven_ || isKinematic_) return;
  btRigidBody& body = *driven_->body();
  // A frozen axis keeps its place whatever velocity is written.
  body.setLinearVelocity(detail::ToBullet(velocity) * body.getLinearFactor());
}

void Rigidbody::SetMass(float mass) {
  // Bullet reads mass 0 as immovable, so the value is kept just above it.
  mass_ = std::max(mass, 1e-7f);
  SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  SettingsChanged();
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->RigidbodyEnabled(*this);
}

void Rigidbody::OnDisable() {
  if (driven_) driven_->physics->RigidbodyDisabled(*this);
}

void Rigidbody::SettingsChanged() {
  // Without a driven collider the stored settings simply wait for the next body.
  if (driven_) driven_->physics->Rebuild(*driven_->collider);
}

}  // namespace engine
