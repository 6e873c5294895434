#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

// Draws a dark rim around the text label on its object, so white text reads over the bright game.
class Outline : public Component {
 public:
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.85f};
  float effectDistance = 3.5f;  // rim width in canvas units
};

}  // namespace engine
