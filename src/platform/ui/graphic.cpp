/*
 * Combines an element's own fields with its rectangle and the canvas groups above it to answer
 * what alpha it shows and whether it takes a touch.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

float Graphic::visibleAlpha() const { return color.a * CanvasGroup::CombinedAlpha(gameObject()); }

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  if (!isActiveAndEnabled() || !raycastTarget) return false;
  const RectTransform* area = rectTransform();
  // The virtual check runs last, so an override is asked only about points already inside the
  // rectangle.
  return area && area->ContainsScreenPoint(screenPoint) && CanvasGroup::AllowsRaycasts(gameObject()) &&
         AcceptsTouchAt(screenPoint);
}

}  // namespace engine
