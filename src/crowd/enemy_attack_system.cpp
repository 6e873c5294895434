#include "crowd/enemy_attack_system.h"

#include "crowd/soldier.h"
#include "platform/core/world.h"

namespace tc {

void EnemyAttackSystem::AttackTarget(engine::GameObject& target) {
  if (!canAttack) return;
  canAttack = false;
  target.GetComponent<Soldier>()->TakeDamage();
  // The delayed call belongs to this object, so it never outlives the enemy.
  world().DelayedCall(gameObject(), attackSpeed, [this] { canAttack = true; });
}

}  // namespace tc
