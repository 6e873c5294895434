/*
 * Joins a control's own flag with the rules of the canvas groups above it, and finds the rectangle
 * that dragging and drawing use.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

RectTransform* Selectable::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace engine
