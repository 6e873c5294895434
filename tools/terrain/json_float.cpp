#include "json_float.h"

#include <cstdio>
#include <cstdlib>

namespace tctool {

// The JSON writer prints the shortest text that reads back as the same double; for the double
// nearest a 9-digit decimal that text is those 9 digits (or fewer, when they end in zeros).
engine::Json JsonFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

engine::Json JsonFloats(std::span<const float> values) {
  engine::Json array = engine::Json::array();
  for (float value : values) array.push_back(JsonFloat(value));
  return array;
}

}  // namespace tctool
