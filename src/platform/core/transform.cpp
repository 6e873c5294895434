/*
 * Stores only the local placement and works out world values on each call by walking up the parent
 * chain, so moving a parent carries its subtree along without touching the children. World setters
 * go the other way and bring the value into the parent's space before storing it. SetParent keeps
 * both ends of a link in step: the child's parent_ and the parent's children_.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/check.h"
#include "platform/core/game_object.h"

namespace engine {

glm::mat4 Transform::localToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(glm::vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

void Transform::SetForward(glm::vec3 direction) {
  const float length = glm::length(direction);
  if (length < 1e-6f) return;
  const glm::vec3 f = direction / length;
  glm::vec3 up(0, 1, 0);
  // Close to vertical, the cross product with world up would vanish, so a z axis stands in;
  // straight up takes (0, 0, -1), which keeps right at +x.
  if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0, 0, f.y > 0 ? -1 : 1);
  const glm::vec3 r = glm::normalize(glm::cross(up, f));
  const glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  const glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself; a cycle would make each climb to the root, such as
  // position(), endless.
  for (const Transform* t = newParent; t; t = t->parent_)
    TC_CHECK(t != this, "\"" + owner_.name() + "\" cannot be moved under \"" + newParent->owner_.name() +
                            "\", which is itself or one of its descendants");
  // Read before relinking, because both are computed through the old parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const bool wasRoot = parent_ == nullptr;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // Scale is not compensated: localScale_ stays, so the world size changes under a scaled parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  owner_.ParentChanged(wasRoot);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}


}  // namespace engine
