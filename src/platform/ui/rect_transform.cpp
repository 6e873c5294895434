/*
 * Computes rectangles on demand from anchors, pivot and size delta, and maps between screen points
 * and a rectangle's own space. Nothing is cached: each size is worked out from the parent's, up to
 * the first parent without a rectangle. Only the pivot's place is stored, in the Transform, so a
 * change of anchors, pivot or size must write the positions again, which the setters do through
 * ChangeKeepingLayout.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  const RectTransform* parent = parentRect();
  const glm::vec2 parentSize = parent ? parent->rect().size : glm::vec2(0.0f);
  // A parent 400 wide, anchors 0.25 to 0.75 and a delta of 20 give 400 * 0.5 + 20 = 220; with
  // pivot 0.5 the rectangle then starts at -110.
  const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_ * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return glm::vec2(0.0f);
  const Rect area = parent->rect();
  // The pivot picks the point between the two anchors: in a parent running from -200 to 200,
  // anchors 0.25 to 0.75 with pivot 0 give -200 + 400 * 0.25 = -100.
  return area.min + area.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  const glm::vec2 local = AnchorReference() + position;
  transform().SetLocalPosition({local, transform().localPosition().z});
}

template <class Change>
void RectTransform::ChangeKeepingLayout(Change change) {
  // Parents come before their children, so each is placed in its parent's final rectangle.
  std::vector<std::pair<RectTransform*, glm::vec2>> kept;
  std::vector<RectTransform*> pending{this};
  while (!pending.empty()) {
    RectTransform* next = pending.back();
    pending.pop_back();
    kept.emplace_back(next, next->anchoredPosition());
    // A child without a RectTransform ends the descent: rectangles below it have no parent
    // rectangle, so their anchor point is zero whatever changes here.
    for (Transform* child : next->transform().children())
      if (auto* nested = child->gameObject().GetComponent<RectTransform>()) pending.push_back(nested);
  }
  // Every anchored position must be read before this call, since it is derived from the rectangles
  // the change alters.
  change();
  for (auto& [rectTransform, position] : kept) rectTransform->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
  ChangeKeepingLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
  ChangeKeepingLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  ChangeKeepingLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
  ChangeKeepingLayout([&] { sizeDelta_ = sizeDelta; });
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const glm::vec2 lo = r.min, hi = r.max();
  return {transform().TransformPoint({lo.x, lo.y, 0.0f}), transform().TransformPoint({lo.x, hi.y, 0.0f}),
          transform().TransformPoint({hi.x, hi.y, 0.0f}), transform().TransformPoint({hi.x, lo.y, 0.0f})};
}

glm::vec2 RectTransform::ScreenCenter() const { return glm::vec2(transform().TransformPoint({rect().center(), 0.0f})); }

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint) const {
  // A screen point is a line along z through the screen; meet it with the rectangle's plane.
  const glm::vec3 normal = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // The plane is parallel to the line, and the division by normal.z below would blow up.
  if (std::abs(normal.z) < 1e-6f) return std::nullopt;
  const glm::vec3 origin = transform().position();
  // Solves normal · (p - origin) = 0 for z; an unturned rectangle has normal (0, 0, 1), which
  // leaves z = origin.z.
  const float z = origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
  return glm::vec2(transform().InverseTransformPoint({screenPoint, z}));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  const std::optional<glm::vec2> local = ScreenPointToLocalPoint(screenPoint);
  return local && rect().Contains(*local);
}

}  // namespace engine
