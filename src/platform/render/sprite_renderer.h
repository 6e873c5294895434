#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace engine {

// A flat picture placed in the scene, tinted with a colour; nothing is drawn while it is disabled.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  glm::vec4 color{1.0f};
};

}  // namespace engine
