#include "flow/popu_manager.h"

#include "flow/stored_keys.h"
#include "platform/core/world.h"
#include "tutorial/guide_panel.h"

namespace tc {
namespace {

// The last tutorial step that a crowd purchase moves on.
constexpr int kLastTutorialStep = 3;

}  // namespace

PopuManager::PopuManager() : UpgradeWidget(StoredKeys::kPopLevel) {}

void PopuManager::UpgradePop() {
  if (!CanAfford()) return;
  engine::Preferences& store = world().prefs();
  const int step = store.GetInt(StoredKeys::kStep, 0);
  if (step <= kLastTutorialStep) store.SetInt(StoredKeys::kStep, step + 1);
  // A scene without the tutorial layer has no panel to hide.
  if (store.GetInt(StoredKeys::kStep, 0) > kLastTutorialStep && GuidePanel::ins)
    GuidePanel::ins->gameObject().SetActive(false);
  BuyNextLevel();
}

std::int32_t PopuManager::PriceAt(int level) const {
  if (level < static_cast<int>(popcoin.size())) return popcoin[static_cast<size_t>(level)];
  return 5000 * level - 10000;
}

void PopuManager::Start() {
  popcoin = {20, 50, 500, 2000};
  UpgradeWidget::Start();
}

}  // namespace tc
