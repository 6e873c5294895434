#pragma once
#include "platform/core/math.h"

namespace engine {

// The opaque RGBA colour of a hue, saturation and value, each in [0, 1]; hue 0 is red and the
// hues run once around the colour circle (1 is red again).
glm::vec4 HsvToRgb(float hue, float saturation, float value);

}  // namespace engine
