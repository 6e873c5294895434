#include "flow/ui_manager.h"

#include "flow/ad_request.h"
#include "flow/core/crowd_requests.h"
#include "flow/core/game_flow.h"
#include "flow/core/stored_prefs_manager.h"
#include "flow/core/utils.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tc {

engine::Ref<UIManager> UIManager::instance;
UIManager::SetMenuDelegate UIManager::setMenuDelegate{engine::kResetBetweenWorlds};
UIManager::OnMenuSet UIManager::onMenuSet{engine::kResetBetweenWorlds};
UIManager::SetGameDelegate UIManager::setGameDelegate{engine::kResetBetweenWorlds};
UIManager::OnGameSet UIManager::onGameSet{engine::kResetBetweenWorlds};
UIManager::OnLevelCompleteSet UIManager::onLevelCompleteSet{engine::kResetBetweenWorlds};
UIManager::OnGameoverSet UIManager::onGameoverSet{engine::kResetBetweenWorlds};
UIManager::SetSettingsDelegate UIManager::setSettingsDelegate{engine::kResetBetweenWorlds};
UIManager::OnSettingsSet UIManager::onSettingsSet{engine::kResetBetweenWorlds};
UIManager::UpdateProgressBarDelegate UIManager::updateProgressBarDelegate{engine::kResetBetweenWorlds};
UIManager::OnNextLevelButtonPressed UIManager::onNextLevelButtonPressed{engine::kResetBetweenWorlds};
UIManager::OnRetryButtonPressed UIManager::onRetryButtonPressed{engine::kResetBetweenWorlds};

void UIManager::ResetStatics() {
  instance = nullptr;
  GameFlow::ResetStatics();
  ForgetPendingReward();
}

void UIManager::Awake() {
  world().time().targetFrameRate = 60;
  // A manager left over from the previous scene has been destroyed by the reload; the double
  // attack it may have paid for ends with it.
  if (!instance) {
    // While a registered manager is alive, a second one changes neither the registration nor the
    // attack factor.
    instance = this;
    GameFlow::att = 1;
  }
  // The stored balance has to be loaded before the UpdateCoins call below, which fills the labels
  // from GameFlow::COINS and not from the store.
  GameFlow::COINS = StoredPrefsManager::GetCoins();
  GameFlow::onCoinsChanged.Subscribe<&UIManager::UpdateCoins>(*this);
  UpdateCoins();
  if (doubleAttButton) doubleAttButton->interactable = true;
}

void UIManager::Update() {
  if (doubleSoldButton) doubleSoldButton->interactable = CrowdRequests::CanDouble();
}

void UIManager::UpdateCoins() {
  const std::string text = Utils::FormatAmountString(GameFlow::COINS);
  // A scene without screens (headless play) has no labels to fill.
  for (const engine::Ref<engine::Text>& label : {menuCoinsText, gameCoinsText, shopCoinsText, levelCompleteCoinsText})
    if (label) label->text = text;
}

// Start calls this after filling canvases, so a request that arrives finds the list of screens to
// hide. Level complete and game over are joined at GameFlow, where the crowd can raise them
// without knowing this class.
void UIManager::ConfigureDelegates() {
  setMenuDelegate.Subscribe<&UIManager::SetMenu>(*this);
  setGameDelegate.Subscribe<&UIManager::SetGame>(*this);
  GameFlow::setLevelCompleteDelegate.Subscribe<&UIManager::SetLevelComplete>(*this);
  GameFlow::setGameoverDelegate.Subscribe<&UIManager::SetGameover>(*this);
  setSettingsDelegate.Subscribe<&UIManager::SetSettings>(*this);
  updateProgressBarDelegate.Subscribe<&UIManager::UpdateProgressBar>(*this);
}

}  // namespace tc
