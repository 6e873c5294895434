/*
 * Cuts the colour circle into six sectors; in each, one channel stays at the value, one at the low
 * level, and the third moves between them.
 */
#include "platform/core/hsv_color.h"

#include <cmath>

namespace engine {

glm::vec4 HsvToRgb(float hue, float saturation, float value) {
  // Only the fraction of the hue counts: 1.25 and -0.75 both act as 0.25, which is sector 1.5,
  // halfway through index 1.
  const float sector = (hue - std::floor(hue)) * 6.0f;
  // A tiny negative hue can round up to a full 6.0, which the remainder brings back to sector 0.
  const int index = static_cast<int>(sector) % 6;
  const float within = sector - std::floor(sector);
  const float low = value * (1.0f - saturation);
  const float falling = value * (1.0f - saturation * within);
  const float rising = value * (1.0f - saturation * (1.0f - within));
  switch (index) {
    case 0: return {value, rising, low, 1.0f};
    case 1: return {falling, value, low, 1.0f};
    case 2: return {low, value, rising, 1.0f};
    case 3: return {low, falling, value, 1.0f};
    case 4: return {rising, low, value, 1.0f};
    default: return {value, low, falling, 1.0f};
  }
}

}  // namespace engine
