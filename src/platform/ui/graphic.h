#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

class RectTransform;

// A visible UI element (image or text) filling its object's rectangle. It catches touches that
// fall on its rectangle when it is a raycast target and every group above it blocks raycasts.
// Needs a RectTransform on its object.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  // The element's rectangle (nullptr when the object has none).
  RectTransform* rectTransform() const;
  // The colour's alpha times the alpha of the groups above: what drawing shows.
  float visibleAlpha() const;
  // Whether a touch at the screen point lands on this element: active, a raycast target, inside
  // the rectangle, allowed by the groups and accepted by the element itself.
  bool Raycast(glm::vec2 screenPoint) const;

 protected:
  // The element's own say over a touch inside its rectangle.
  virtual bool AcceptsTouchAt(glm::vec2 /*screenPoint*/) const { return true; }
};

}  // namespace engine
