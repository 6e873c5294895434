#include "crowd/soldier_attack_system.h"

#include "crowd/enemy.h"
#include "platform/core/world.h"

namespace tc {

void SoldierAttackSystem::AttackTarget(engine::GameObject& target) {
  if (!canAttack) return;
  canAttack = false;
  target.GetComponent<Enemy>()->TakeDamage();
  // The delayed call ends with this soldier, so it never reaches a destroyed limiter.
  world().DelayedCall(gameObject(), attackSpeed, [this] { canAttack = true; });
}

}  // namespace tc
