#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace tc {

// Lets an enemy strike at most once every attackSpeed seconds.
class EnemyAttackSystem : public engine::Component {
 public:
  float attackSpeed = 0.0f;  // seconds between two strikes
  bool canAttack = true;

  // Strikes the soldier on the target object if a strike is allowed now.
  void AttackTarget(engine::GameObject& target);
};

}  // namespace tc
