#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/animator.h"

namespace tc {

// Feeds the enemy's run blend straight from its speed.
class EnemyAnimator : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  // exposes the float "Motion"

  // velocity: the enemy's current speed in world units per second.
  void ManageAnimation(float velocity);
};

}  // namespace tc
