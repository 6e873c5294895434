#pragma once
#include <span>

#include "platform/core/json.h"

namespace tctool {

// A 32-bit float as a JSON number of 9 significant digits, enough to read back the same float.
engine::Json JsonFloat(float value);
// Floats as a JSON array of such numbers.
engine::Json JsonFloats(std::span<const float> values);

}  // namespace tctool
