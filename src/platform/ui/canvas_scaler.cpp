/*
 * Derives one scale factor from the screen's width and height ratios to the reference resolution.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
  const glm::vec2 ratio = screenSize / referenceResolution;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(ratio.x, ratio.y);
  const float widthLog = std::log2(ratio.x);
  const float heightLog = std::log2(ratio.y);
  // Ratios 1 and 4 at match 0.5 have logs 0 and 2, so the result is 2.
  return std::exp2(widthLog + (heightLog - widthLog) * matchWidthOrHeight);
}

}  // namespace engine
