#include "flow/ui_manager.h"

#include <algorithm>
#include <limits>

#include "flow/level.h"
#include "flow/level_manager.h"
#include "flow/stored_prefs_manager.h"
#include "flow/utils.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tc {

GameState UIManager::gameState = GameState::MENU;
std::int32_t UIManager::COINS = 0;
engine::Ref<UIManager> UIManager::instance;
UIManager::SetMenuDelegate UIManager::setMenuDelegate{engine::kResetBetweenWorlds};
UIManager::OnMenuSet UIManager::onMenuSet{engine::kResetBetweenWorlds};
UIManager::SetGameDelegate UIManager::setGameDelegate{engine::kResetBetweenWorlds};
UIManager::OnGameSet UIManager::onGameSet{engine::kResetBetweenWorlds};
UIManager::SetLevelCompleteDelegate UIManager::setLevelCompleteDelegate{engine::kResetBetweenWorlds};
UIManager::OnLevelCompleteSet UIManager::onLevelCompleteSet{engine::kResetBetweenWorlds};
UIManager::SetGameoverDelegate UIManager::setGameoverDelegate{engine::kResetBetweenWorlds};
UIManager::OnGameoverSet UIManager::onGameoverSet{engine::kResetBetweenWorlds};
UIManager::SetSettingsDelegate UIManager::setSettingsDelegate{engine::kResetBetweenWorlds};
UIManager::OnSettingsSet UIManager::onSettingsSet{engine::kResetBetweenWorlds};
UIManager::UpdateProgressBarDelegate UIManager::updateProgressBarDelegate{engine::kResetBetweenWorlds};
UIManager::OnNextLevelButtonPressed UIManager::onNextLevelButtonPressed{engine::kResetBetweenWorlds};
UIManager::OnRetryButtonPressed UIManager::onRetryButtonPressed{engine::kResetBetweenWorlds};

bool UIManager::IsGame() { return gameState == GameState::GAME; }
bool UIManager::IsLevelComplete() { return gameState == GameState::LEVELCOMPLETE; }
bool UIManager::IsGameover() { return gameState == GameState::GAMEOVER; }

void UIManager::AddCoins(std::int32_t amount) {
  // The balance stops at the 32-bit limits: a payout never turns a full purse negative.
  COINS = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{COINS} + amount,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  if (instance) instance->UpdateCoins();
  else engine::LogError("AddCoins: no UIManager is registered to show the balance");
  StoredPrefsManager::SaveCoins(COINS);
}

void UIManager::ResetStatics() {
  gameState = GameState::MENU;
  COINS = 0;
  instance = nullptr;
  engine::ResetStaticEvents();
}

void UIManager::Awake() {
  world().time().targetFrameRate = 60;
  // A manager left over from the previous scene has been destroyed by the reload.
  if (!instance) instance = this;
  COINS = StoredPrefsManager::GetCoins();
  UpdateCoins();
  if (doubleAttButton) doubleAttButton->interactable = true;
}

void UIManager::Update() {
  if (world().input().KeyWentDown(engine::Key::C)) SetLevelComplete(3);
}

void UIManager::UpdateCoins() {
  const std::string text = Utils::FormatAmountString(COINS);
  // A scene without screens (headless play) has no labels to fill.
  for (const engine::Ref<engine::Text>& label : {menuCoinsText, gameCoinsText, shopCoinsText, levelCompleteCoinsText})
    if (label) label->text = text;
}

void UIManager::ConfigureDelegates() {
  setMenuDelegate.Subscribe<&UIManager::SetMenu>(*this);
  setGameDelegate.Subscribe<&UIManager::SetGame>(*this);
  setLevelCompleteDelegate.Subscribe<&UIManager::SetLevelComplete>(*this);
  setGameoverDelegate.Subscribe<&UIManager::SetGameover>(*this);
  setSettingsDelegate.Subscribe<&UIManager::SetSettings>(*this);
  updateProgressBarDelegate.Subscribe<&UIManager::UpdateProgressBar>(*this);
}

}  // namespace tc
