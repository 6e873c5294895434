#pragma once
#include "platform/core/component.h"

namespace tc {

// A figure that appears (a copy landing from a gate, a new recruit) lands with a small squash:
// wider and lower at first, back to its shape over `seconds`.
class LandingSquash : public engine::Component {
 public:
  glm::vec2 squash{1.15f, 0.85f};  // width and height at landing
  float seconds = 0.12f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();

  float elapsed_ = 0.0f;
};

}  // namespace tc
