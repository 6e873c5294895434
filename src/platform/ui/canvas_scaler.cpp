#include "platform/ui/canvas_scaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
  const float widthLog = std::log2(screenSize.x / referenceResolution.x);
  const float heightLog = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(widthLog + (heightLog - widthLog) * matchWidthOrHeight);
}

}  // namespace engine
