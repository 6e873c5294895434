#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

class RectTransform;

// A control that takes touches (button, slider). A touch reaches it through a graphic on its
// object or below it; the control then reacts only while it is interactable and every group
// above it allows interaction. Needs a RectTransform on its object.
class Selectable : public Component {
 public:
  bool interactable = true;

  // Its own flag and the groups' rules together.
  bool IsInteractable() const;
  // Whether a touch went down on it and is still held (drawing shows it pressed).
  bool isPressed() const { return pressed_; }
  RectTransform* rectTransform() const;

  // Called by the touch router: the pointer went down on the control, moved while held after
  // going down on it, and went up on it again (a click).
  virtual void OnPointerDown(glm::vec2 /*screenPoint*/) {}
  virtual void OnDrag(glm::vec2 /*screenPoint*/) {}
  virtual void OnPointerClick() {}

 private:
  friend class TouchRouter;
  bool pressed_ = false;
};

}  // namespace engine
