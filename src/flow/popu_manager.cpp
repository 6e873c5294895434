#include "flow/popu_manager.h"

#include "flow/core/crowd_limits.h"
#include "flow/core/stored_keys.h"
#include "flow/core/tutorial_requests.h"
#include "platform/core/world.h"

namespace tc {
namespace {

// The last tutorial step that a crowd purchase moves on.
constexpr int kLastTutorialStep = 3;

}  // namespace

PopuManager::PopuManager() : UpgradeWidget(StoredKeys::kPopLevel) {}

void PopuManager::UpgradePop() {
  if (!CanBuy()) return;
  engine::Preferences& store = world().prefs();
  const int step = store.GetInt(StoredKeys::kStep, 0);
  if (step <= kLastTutorialStep) store.SetInt(StoredKeys::kStep, step + 1);
  if (store.GetInt(StoredKeys::kStep, 0) > kLastTutorialStep) TutorialRequests::endDelegate.Raise();
  BuyNextLevel();
}

// Level 4, the first past the table, costs 5000 * 4 - 10000 = 10000.
std::int32_t PopuManager::PriceAt(int level) const {
  if (level < static_cast<int>(popcoin.size())) return popcoin[static_cast<size_t>(level)];
  return 5000 * level - 10000;
}

int PopuManager::MostLevel() const { return kMaxCrowdSize; }

void PopuManager::Start() {
  // Must come before the base Start, whose Init already takes the price from this table.
  popcoin = {20, 50, 500, 2000};
  UpgradeWidget::Start();
}

}  // namespace tc
