#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_event.h"

namespace tc {

// A small shake of the game camera when something hits hard: a subtractor taking a soldier, the
// castle's door giving way. It moves the camera across and up around where it stood when the shake
// began and puts it back there exactly; z stays the controller's.
class CameraShake : public engine::Component {
 public:
  using ShakeRequest = engine::StaticEvent<>;
  // Raised by whatever hits hard; a shake already going on starts again at full strength.
  static ShakeRequest shakeRequest;

  float amplitude = 0.0f;  // world units at the start of a shake
  float seconds = 0.0f;    // how long a shake lasts, fading to nothing

  void StartShake();

 protected:
  void Awake() override;
  void Update() override;

 private:
  float left_ = 0.0f;
  glm::vec2 rest_{0.0f};  // the camera's x and y before the shake
};

}  // namespace tc
