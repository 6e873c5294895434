/*
 * Ties a collider to its physics world: enabling registers it, disabling or destroying it
 * unregisters it, and edits in between rebuild its shape.
 */
#include "platform/physics/collider.h"

#include "platform/physics/internal/collider_entry.h"
#include "platform/physics/physics_world.h"

namespace engine {

Collider::~Collider() {
  if (PhysicsWorld* physics = registeredWith()) physics->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->Register(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* physics = registeredWith()) physics->Unregister(*this);
}

// The entry is set only while registered, so setters called at other times just store their value.
PhysicsWorld* Collider::registeredWith() const { return entry_ ? entry_->physics : nullptr; }

void Collider::ShapeChanged() {
  if (PhysicsWorld* physics = registeredWith()) physics->Rebuild(*this);
}

}  // namespace engine
