#pragma once
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace engine {

// A text label: UTF-8 text in any script (Chinese included), laid out in its rectangle.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
