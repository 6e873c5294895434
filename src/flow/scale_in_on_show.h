#pragma once
#include "platform/core/component.h"

namespace tc {

// Scales its object in from `startScale` to full size (out-quad, or back-out with `overshoot`,
// over real seconds so that a paused game still shows it) each time the groups above it turn it
// from invisible to visible: the pop-up panels of the modal screens.
class ScaleInOnShow : public engine::Component {
 public:
  float startScale = 0.8f;
  float seconds = 0.25f;
  // Swells a little past full size before it settles, instead of easing straight in.
  bool overshoot = false;

 protected:
  void Update() override;

 private:
  bool wasVisible = false;
  float elapsed = 0.0f;
};

}  // namespace tc
