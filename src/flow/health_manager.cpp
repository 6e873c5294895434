#include "flow/health_manager.h"

#include "flow/core/stored_keys.h"

namespace tc {

HealthManager::HealthManager() : UpgradeWidget(StoredKeys::kHeaLevel) {}

void HealthManager::UpgradeHealth() {
  if (CanBuy()) BuyNextLevel();
}

}  // namespace tc
