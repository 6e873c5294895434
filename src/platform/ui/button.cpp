/*
 * Raises onClick for a click only while the button is active, enabled and interactable.
 */
#include "platform/ui/button.h"

namespace engine {

void Button::OnPointerClick() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

}  // namespace engine
