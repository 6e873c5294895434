#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

// A text label placed in the 3D scene (UTF-8), drawn on its object's x–y plane; nothing is drawn
// while it is disabled.
class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 1.0f;  // world units per line
  glm::vec4 color{1.0f};
};

}  // namespace engine
