// The screen half of UIManager: what each state shows, which advertisements a screen change asks
// for, the tutorial steps the screens drive, and the operations of the screens' buttons.
#include <algorithm>
#include <string>

#include "flow/ad_request.h"
#include "flow/core/crowd_requests.h"
#include "flow/core/game_flow.h"
#include "flow/core/play_trace.h"
#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"
#include "flow/core/tutorial_requests.h"
#include "flow/core/utils.h"
#include "flow/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// The game scene's build index, which a reload loads anew.
constexpr int kGameScene = 0;
// The balance the tutorial's free-coins offer tops up to.
constexpr int kTutorialCoins = 70;

// Sets the state, shows only that state's screen (none for nullptr) and reports the change.
void ShowScreen(UIManager& manager, GameState state, const engine::CanvasGroup* screen) {
  GameFlow::gameState = state;
  Utils::HideAllCGs(manager.canvases, screen);
  PlayTrace::Emit("screen", {{"state", GameStateName(state)}});
}

// A manager may run without some of its screens (tests, headless play); what is missing is skipped.
void SetShown(engine::ObjectRef object, bool shown) {
  if (engine::GameObject* target = object.get()) target->SetActive(shown);
}
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

int StoredStep() { return engine::World::Current().prefs().GetInt(StoredKeys::kStep, 0); }
void StoreStep(int step) { engine::World::Current().prefs().SetInt(StoredKeys::kStep, step); }

// Asks for "nat" and, once it reports back, for "pat".
void RequestNativeThenPatch() {
  RequestAd("nat", [] { RequestAd("pat"); });
}

}  // namespace

void UIManager::Start() {
  SwitchBanner("ban", true);
  RequestAd("flo");
  canvases = {MENU, GAME, LEVELCOMPLETE, GAMEOVER, SETTINGS};
  ConfigureDelegates();
  SetMenu();
}

void UIManager::SetMenu() {
  ShowScreen(*this, GameState::MENU, MENU.get());
  SetShown(shopManager, false);
  const int step = StoredStep();
  if (step == 0) SetShown(improve, false);
  if (step == 1) {
    SetShown(improve, true);
    const int need = kTutorialCoins - StoredPrefsManager::GetCoins();
    if (need >= 1) {
      SetShown(getCoin, true);
      SetLabel(rewardText, "+" + std::to_string(need));
      TutorialRequests::step1Delegate.Raise();
    } else {
      StoreStep(step + 1);
      TutorialRequests::step22Delegate.Raise();
    }
  }
  onMenuSet.Raise();
}

void UIManager::SetGame() {
  RequestAd("nat");
  engine::LogDebug(std::to_string(StoredPrefsManager::GetLevel()));
  ShowScreen(*this, GameState::GAME, GAME.get());
  onGameSet.Raise();
  if (progressBar) progressBar->SetValue(0.0f);
  SetLabel(levelText, "关卡" + std::to_string(StoredPrefsManager::GetLevel() + 1));
}

void UIManager::SetLevelComplete(int starsCount) {
  RequestNativeThenPatch();
  ShowScreen(*this, GameState::LEVELCOMPLETE, LEVELCOMPLETE.get());
  // The screen's win sequence reveals the stars and raises their events as each appears.
  onLevelCompleteSet.Raise(starsCount);
}

void UIManager::SetGameover() {
  ShowScreen(*this, GameState::GAMEOVER, GAMEOVER.get());
  const int step = StoredStep();
  engine::LogDebug(std::to_string(step));
  if (step != 0) {
    RequestNativeThenPatch();
  } else {
    // The first defeat: the tutorial points at retry instead of an advertisement. Nothing hides
    // the overlay again before the scene reloads.
    if (GUID) Utils::EnableCG(*GUID);
    TutorialRequests::step0Delegate.Raise();
  }
  onGameoverSet.Raise();
}

void UIManager::SetSettings() {
  ShowScreen(*this, GameState::SETTINGS, SETTINGS.get());
  onSettingsSet.Raise();
}

void UIManager::CloseSettings() { SetMenu(); }

void UIManager::SetShop() {
  ShowScreen(*this, GameState::SHOP, nullptr);
  SetShown(shopManager, true);
}

void UIManager::CloseShop() {
  SetShown(shopManager, false);
  SetMenu();
}

void UIManager::NextLevelButtonCallback() {
  RequestAd("cpat");
  RequestAd("nat");
  SetMenu();
  world().LoadScene(kGameScene);
  onNextLevelButtonPressed.Raise();
}

void UIManager::RetryButtonCallback() {
  const int step = StoredStep();
  if (step != 0) {
    RequestAd("cpat");
    RequestAd("nat");
  } else {
    StoreStep(step + 1);
  }
  SetMenu();
  world().LoadScene(kGameScene);
  onRetryButtonPressed.Raise();
}

void UIManager::RestartButtonCallback() {
  SetMenu();
  world().LoadScene(kGameScene);
  onRetryButtonPressed.Raise();
}

// The rewards below belong to this scene's screens: a video that ends after a reload pays nothing
// to the screens that replaced them.
void UIManager::AdRetryButtonCallback() {
  const engine::Ref<UIManager> self = this;
  WatchRewardedVideo([self] {
    if (!self) return false;
    self->SetMenu();
    self->world().LoadScene(kGameScene);
    onRetryButtonPressed.Raise();
    return true;
  });
}

void UIManager::DoubleSold() {
  const engine::Ref<UIManager> self = this;
  if (!CrowdRequests::CanDouble()) return;
  WatchRewardedVideo([self] {
    // A crowd that reached its cap meanwhile gets nothing, so no toast says otherwise.
    if (!self || !CrowdRequests::CanDouble()) return false;
    CrowdRequests::doubleSoldDelegate.Raise();
    return true;
  });
}

void UIManager::DoubleAtt() {
  const engine::Ref<UIManager> self = this;
  WatchRewardedVideo([self] {
    if (!self) return false;
    self->doubleAttButton->interactable = false;
    self->doubleAttButton->transform().GetChild(0).gameObject().GetComponent<engine::Image>()->color = glm::vec4(0.0f);
    GameFlow::att = 2;
    return true;
  });
}

void UIManager::RewardCoin() {
  StoreStep(StoredStep() + 1);
  SetShown(getCoin, false);
  // Tops the balance up to the tutorial's coins; a balance already above them is never lowered.
  GameFlow::AddCoins(std::max(0, kTutorialCoins - StoredPrefsManager::GetCoins()));
  TutorialRequests::step2Delegate.Raise();
}

void UIManager::UpdateProgressBar(float value) {
  if (progressBar) progressBar->SetValue(value);
}

}  // namespace tc
