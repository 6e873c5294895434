#include "flow/attack_manager.h"

#include "flow/core/stored_keys.h"

namespace tc {

AttackManager::AttackManager() : UpgradeWidget(StoredKeys::kAttLevel) {}

void AttackManager::UpgradeAttack() {
  if (CanBuy()) BuyNextLevel();
}

}  // namespace tc
