#pragma once
#include <string>

#include "platform/core/component.h"

namespace engine {

// A text label: any Unicode text, Chinese included, at a font size and line spacing.
class Text : public Component {
 public:
  std::string text;
  int fontSize = 14;
  float lineSpacing = 1.0f;
};

}  // namespace engine
