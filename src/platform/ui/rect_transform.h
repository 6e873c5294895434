#pragma once
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace engine {

// The rectangle of a UI object, laid out in its parent's rectangle. The anchors are fractions of
// the parent's rectangle (equal anchors pin a point, different ones stretch); the pivot is the
// fraction of the own rectangle that sits at the object's position; the anchored position is the
// pivot's offset from the anchor point; the size delta is the size beyond what the anchors span.
//
// The object's Transform holds the position: its local position is the pivot in the parent
// rectangle's space (whose origin is the parent's pivot). Under a canvas drawn over the screen,
// world positions are therefore screen pixels, origin at the lower left. Changing the anchors,
// pivot or size here keeps the anchored positions of this rectangle and of all nested ones, as a
// layout pass would. A new rectangle sits where its object is (at first the parent's pivot)
// until its anchored position is set.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 anchor);
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 anchor);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 sizeDelta);
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);

  // The rectangle in the object's own space: the pivot is at the origin.
  Rect rect() const;
  // The rectangle of the parent object, or nullptr when the parent has none (or there is no parent).
  RectTransform* parentRect() const;

  // World corners in the order bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // The rectangle's centre in screen pixels (its world position under a screen canvas).
  glm::vec2 ScreenCenter() const;
  // Where the screen point falls in the rectangle's own space (on its plane), or nothing when the
  // rectangle is turned edge-on to the screen.
  std::optional<glm::vec2> ScreenPointToLocalPoint(glm::vec2 screenPoint) const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

 private:
  // The anchor point in the parent rectangle's space.
  glm::vec2 AnchorReference() const;
  template <class Change>
  void ChangeKeepingLayout(Change change);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
