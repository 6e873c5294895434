#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/animator.h"

namespace tc {

// Feeds the soldier's run blend from its speed, smoothed a little from one frame to the next.
class SoldierAnimator : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  // exposes the float "Motion"
  float lastVelocity = 0.0f;               // the speed passed in the previous frame

  // velocity: the soldier's current speed in world units per second.
  void ManageAnimation(float velocity);
};

}  // namespace tc
