/*
 * Records changes to an object's active flag, components and parent, then hands them to the world
 * or its lifecycle to act on. The object's own state is updated first, so that they see the new
 * one.
 */
#include "platform/core/game_object.h"

#include <string>

#include "platform/core/check.h"
#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, ObjectRef self, std::string name)
    : world_(world), self_(self), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  TC_CHECK(layer >= 0 && layer < 32, "layer " + std::to_string(layer) + " of \"" + name_ + "\" is outside 0..31");
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  // The walk starts at the object itself, and one inactive ancestor is enough to answer false.
  // Nothing is cached, so the cost grows with depth.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.lifecycle_.RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner comes first because a component finds its object and world through it, and attaching
  // may run its hooks at once.
  component->owner_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  world_.lifecycle_.ComponentAttached(added);
}

void GameObject::ParentChanged(bool wasRoot) { world_.Reparented(*this, wasRoot); }

}  // namespace engine
