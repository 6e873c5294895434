#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

// Scales a canvas so that its layout, authored for the reference resolution, fits other screens.
class CanvasScaler : public Component {
 public:
  enum class ScreenMatchMode {
    // Match the width (0), the height (1) or a blend of the two in between (on a log scale, so
    // that a screen twice as wide and half as high keeps scale 1 at 0.5).
    MatchWidthOrHeight,
    // The smaller of the two fits: the whole reference area shows on any aspect, letterboxed, and
    // the spare room on the longer side stays with the canvas (stretched shades cover it).
    Expand,
  };

  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit on a screen of that size.
  float ScaleFactorFor(glm::vec2 screenSize) const;
};

}  // namespace engine
