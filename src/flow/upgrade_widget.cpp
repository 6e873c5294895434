#include "flow/upgrade_widget.h"

#include <cmath>

#include "flow/ad_request.h"
#include "flow/core/game_flow.h"
#include "flow/core/stored_key_ranges.h"
#include "flow/core/stored_prefs_manager.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

constexpr int kFirstCappedLevel = 25;
constexpr std::int32_t kCappedPrice = 2000000000;
constexpr std::int32_t kBasePrice = 100;

int StoredLevel(const std::string& key) { return engine::World::Current().prefs().GetInt(key, 0); }

void RaiseStoredLevel(const std::string& key) { engine::World::Current().prefs().SetInt(key, StoredLevel(key) + 1); }

}  // namespace

void UpgradeWidget::Init() {
  const int level = StoredLevel(levelKey_);
  price() = PriceAt(level);
  lvText->text = "等级 " + std::to_string(level);
  coinText->text = AtMostLevel() ? kMaxLabel : std::to_string(price());
}

void UpgradeWidget::WatchToUpgrade() {
  if (AtMostLevel()) return;
  const engine::Ref<UpgradeWidget> self = this;
  WatchRewardedVideo([self, key = levelKey_, most = MostLevel()] {
    // A level the store would not keep is no reward: no toast for it.
    if (StoredLevel(key) >= most) return false;
    // The reward belongs to the store, so it is kept even if the panel has gone meanwhile.
    RaiseStoredLevel(key);
    if (self) self->Init();
    return true;
  });
}

std::int32_t UpgradeWidget::PriceAt(int level) const {
  // Doubling stops here to stay within 32 bits: level 24 costs 100 * 2^24 = 1,677,721,600, and one
  // more doubling would pass 2,147,483,647.
  if (level >= kFirstCappedLevel) return kCappedPrice;
  return kBasePrice * static_cast<std::int32_t>(std::pow(2.0f, static_cast<float>(level)));
}

int UpgradeWidget::MostLevel() const { return kMostUpgradeLevel; }

bool UpgradeWidget::CanAfford() { return StoredPrefsManager::GetCoins() >= price(); }

bool UpgradeWidget::AtMostLevel() const { return StoredLevel(levelKey_) >= MostLevel(); }

// Does not check the balance, so callers test CanAfford first. The coins are taken before Init
// replaces the price with that of the next level.
void UpgradeWidget::BuyNextLevel() {
  GameFlow::AddCoins(-price());
  RaiseStoredLevel(levelKey_);
  Init();
}

void UpgradeWidget::Start() { Init(); }

void UpgradeWidget::Update() {
  // At the highest level the card shows its purchase button, which does nothing any more.
  const bool atMost = AtMostLevel();
  const bool affordable = CanAfford();
  button1->SetActive(atMost || affordable);
  button2->SetActive(!atMost && !affordable);
  if (auto* buy = button1->GetComponent<engine::Button>()) buy->interactable = !atMost;
}

}  // namespace tc
