#pragma once
#include "platform/core/component.h"

namespace tc {

// Flashes its object's figure white for a moment when the figure takes a hit: the material's
// colours turn white and come back after `seconds` (game time).
class HitFlash : public engine::Component {
 public:
  float seconds = 0.08f;

  void Flash();
  bool isFlashing() const { return left_ > 0.0f; }

 protected:
  void Update() override;

 private:
  void Restore();

  float left_ = 0.0f;
  glm::vec4 color_{1.0f}, second_{1.0f};
  float glow_ = 0.0f;
};

}  // namespace tc
