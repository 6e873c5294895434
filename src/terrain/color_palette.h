#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tc {

// An authored list of colours.
struct ColorPalette {
  std::vector<glm::vec4> colors;
};

// Holds the palette its object is drawn from; no behaviour of its own.
class PaletteElement : public engine::Component {
 public:
  std::shared_ptr<const ColorPalette> colorPalette;
};

}  // namespace tc
