#pragma once
#include <array>
#include <bit>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <glm/glm.hpp>

#include "platform/physics/internal/ray_box.h"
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
  // Keeps the trees in shape: rebuilt after many insertions (a level's walls arrive one by one),
  // otherwise tidied a little each step, as moving leaves slowly spoil a tree.
  void Tidy();

  // Calls visit(part) for every part on the mask's layers whose leaf meets the sphere.
  template <class Visit>
  void VisitSphere(LayerMask mask, glm::vec3 centre, float radius, Visit&& visit) const;
  // Calls visit(part, reach) for every part on the mask's layers whose leaf the ray meets before
  // the current reach; visit returns the new reach (a nearer hit shortens the ray).
  template <class Visit>
  void VisitRay(LayerMask mask, glm::vec3 origin, glm::vec3 direction, float reach, Visit&& visit) const;

 private:
  static glm::vec3 Min(const btDbvtNode& node) {
    return {node.volume.Mins().x(), node.volume.Mins().y(), node.volume.Mins().z()};
  }
  static glm::vec3 Max(const btDbvtNode& node) {
    return {node.volume.Maxs().x(), node.volume.Maxs().y(), node.volume.Maxs().z()};
  }
  void Push(std::size_t& depth, const btDbvtNode* node) const {
    if (depth == stack_.size()) stack_.resize(2 * stack_.size() + 64);
    stack_[depth++] = node;
  }

  // The layers whose trees hold leaves, and what to walk for a mask.
  template <class Walk>
  void ForLayers(LayerMask mask, Walk&& walk) const {
    for (LayerMask left = mask & occupied_; left; left &= left - 1) walk(trees_[std::countr_zero(left)]);
  }

  std::array<btDbvt, 32> trees_;
  std::array<int, 32> insertsSinceRebuild_{};
  LayerMask occupied_ = 0;
  mutable std::vector<const btDbvtNode*> stack_;  // shared by the walks: queries do not nest
};

template <class Visit>
void QueryIndex::VisitSphere(LayerMask mask, glm::vec3 centre, float radius, Visit&& visit) const {
  const float radiusSquared = radius * radius;
  ForLayers(mask, [&](const btDbvt& tree) {
    std::size_t depth = 0;
    Push(depth, tree.m_root);
    while (depth > 0) {
      const btDbvtNode* node = stack_[--depth];
      const glm::vec3 outside = centre - glm::clamp(centre, Min(*node), Max(*node));
      if (glm::dot(outside, outside) > radiusSquared) continue;
      if (node->isleaf()) {
        visit(*static_cast<ShapePart*>(node->data));
      } else {
        Push(depth, node->childs[1]);
        Push(depth, node->childs[0]);
      }
    }
  });
}

template <class Visit>
void QueryIndex::VisitRay(LayerMask mask, glm::vec3 origin, glm::vec3 direction, float reach, Visit&& visit) const {
  const glm::vec3 inverse = SafeInverse(direction);
  ForLayers(mask, [&](const btDbvt& tree) {
    std::size_t depth = 0;
    Push(depth, tree.m_root);
    while (depth > 0) {
      const btDbvtNode* node = stack_[--depth];
      // A box test first: most nodes lie wholly beside a short ray.
      const glm::vec3 end = origin + direction * std::min(reach, 1e30f);
      if (glm::any(glm::greaterThan(Min(*node), glm::max(origin, end))) ||
          glm::any(glm::lessThan(Max(*node), glm::min(origin, end))) ||
          !RayMeetsBox(origin, inverse, Min(*node), Max(*node), reach))
        continue;
      if (node->isleaf()) {
        reach = visit(*static_cast<ShapePart*>(node->data), reach);
      } else {
        Push(depth, node->childs[1]);
        Push(depth, node->childs[0]);
      }
    }
  });
}

}  // namespace engine::detail
