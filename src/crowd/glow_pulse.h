#pragma once
#include "platform/core/component.h"

namespace tc {

// Each time its object is shown, its material glows bright and settles to `restGlow` over
// `seconds`: a tower cylinder lighting up.
class GlowPulse : public engine::Component {
 public:
  float peakGlow = 0.9f;
  float restGlow = 0.25f;
  float seconds = 0.35f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  float elapsed_ = 0.0f;
};

}  // namespace tc
