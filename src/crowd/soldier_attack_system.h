#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace tc {

// Lets a soldier strike at most once every attackSpeed seconds.
class SoldierAttackSystem : public engine::Component {
 public:
  float attackSpeed = 0.0f;  // seconds between two strikes
  bool canAttack = true;     // whether a strike may be made now

  // Strikes the enemy on the target object if a strike is allowed now.
  void AttackTarget(engine::GameObject& target);
};

}  // namespace tc
