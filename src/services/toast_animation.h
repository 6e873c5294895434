#pragma once

#include "platform/core/component.h"

namespace tc {

// The toast's animation: it rises and, in its last third, fades out, over real seconds (so a
// paused game does not hold it); at its end it has the toast destroy itself.
class ToastAnimation : public engine::Component {
 public:
  // Length of the animation in real seconds.
  float seconds = 1.5f;
  // How far the toast rises, in UI pixels.
  float rise = 150.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  float elapsed = 0.0f;
  float startY = 0.0f;
};

}  // namespace tc
