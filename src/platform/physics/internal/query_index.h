#pragma once
#include <array>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <glm/glm.hpp>

#include "platform/physics/layer_mask.h"

namespace engine::detail {

struct ShapePart;

// One bounding-volume tree per layer over every collision object, for the ray and overlap
// queries: a query by mask walks only the trees of its layers, so a soldier looking for enemies
// never wades through its own crowd. Leaves are kept a little larger than their objects, so that
// a small move costs nothing.
class QueryIndex {
 public:
  static constexpr float kLeafMargin = 0.2f;

  void Insert(ShapePart& part, int layer, glm::vec3 min, glm::vec3 max);
  void Move(ShapePart& part, int layer, glm::vec3 min, glm::vec3 max);
  void Remove(ShapePart& part, int layer);

  // Calls visit(part) for every part on the mask's layers whose leaf meets the sphere.
  template <class Visit>
  void VisitSphere(LayerMask mask, glm::vec3 centre, float radius, Visit&& visit) const;
  // Calls visit(part, reach) for every part on the mask's layers whose leaf the ray meets before
  // the current reach; visit returns the new reach (a nearer hit shortens the ray).
  template <class Visit>
  void VisitRay(LayerMask mask, glm::vec3 origin, glm::vec3 direction, float reach, Visit&& visit) const;

 private:
  std::array<btDbvt, 32> trees_;
  mutable std::vector<const btDbvtNode*> stack_;
};

// 1 / direction, with zero components made tiny instead, so that no 0 × infinity appears.
inline glm::vec3 SafeInverse(glm::vec3 direction) {
  for (int axis = 0; axis < 3; ++axis)
    if (direction[axis] == 0.0f) direction[axis] = 1e-30f;
  return 1.0f / direction;
}

// Whether the ray (with precomputed inverse direction) meets the box before reach.
inline bool RayMeetsBox(glm::vec3 origin, glm::vec3 inverse, glm::vec3 min, glm::vec3 max, float reach) {
  const glm::vec3 t0 = (min - origin) * inverse, t1 = (max - origin) * inverse;
  const glm::vec3 lo = glm::min(t0, t1), hi = glm::max(t0, t1);
  const float enter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
  const float leave = std::min(std::min(hi.x, hi.y), std::min(hi.z, reach));
  return enter <= leave;
}

template <class Visit>
void QueryIndex::VisitSphere(LayerMask mask, glm::vec3 centre, float radius, Visit&& visit) const {
  const float radiusSquared = radius * radius;
  for (int layer = 0; layer < 32; ++layer) {
    if (!(mask & LayerBit(layer)) || !trees_[layer].m_root) continue;
    stack_.assign(1, trees_[layer].m_root);
    while (!stack_.empty()) {
      const btDbvtNode* node = stack_.back();
      stack_.pop_back();
      const glm::vec3 lo(node->volume.Mins().x(), node->volume.Mins().y(), node->volume.Mins().z());
      const glm::vec3 hi(node->volume.Maxs().x(), node->volume.Maxs().y(), node->volume.Maxs().z());
      const glm::vec3 outside = centre - glm::clamp(centre, lo, hi);
      if (glm::dot(outside, outside) > radiusSquared) continue;
      if (node->isleaf()) {
        visit(*static_cast<ShapePart*>(node->data));
      } else {
        stack_.push_back(node->childs[1]);
        stack_.push_back(node->childs[0]);
      }
    }
  }
}

template <class Visit>
void QueryIndex::VisitRay(LayerMask mask, glm::vec3 origin, glm::vec3 direction, float reach, Visit&& visit) const {
  const glm::vec3 inverse = SafeInverse(direction);
  for (int layer = 0; layer < 32; ++layer) {
    if (!(mask & LayerBit(layer)) || !trees_[layer].m_root) continue;
    stack_.assign(1, trees_[layer].m_root);
    while (!stack_.empty()) {
      const btDbvtNode* node = stack_.back();
      stack_.pop_back();
      const glm::vec3 lo(node->volume.Mins().x(), node->volume.Mins().y(), node->volume.Mins().z());
      const glm::vec3 hi(node->volume.Maxs().x(), node->volume.Maxs().y(), node->volume.Maxs().z());
      if (!RayMeetsBox(origin, inverse, lo, hi, reach)) continue;
      if (node->isleaf()) {
        reach = visit(*static_cast<ShapePart*>(node->data), reach);
      } else {
        stack_.push_back(node->childs[1]);
        stack_.push_back(node->childs[0]);
      }
    }
  }
}

}  // namespace engine::detail
