#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

// Scales a canvas so that its layout, authored for the reference resolution, fits other screens:
// matching the width (0), the height (1) or a blend of the two in between (on a log scale, so
// that a screen twice as wide and half as high keeps scale 1 at 0.5).
class CanvasScaler : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit on a screen of that size.
  float ScaleFactorFor(glm::vec2 screenSize) const;
};

}  // namespace engine
