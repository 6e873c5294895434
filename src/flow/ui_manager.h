#pragma once
#include <vector>

#include "flow/core/game_flow.h"
#include "flow/core/game_state.h"
#include "flow/orientation.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"
#include "platform/core/static_event.h"

namespace engine {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace tc {

// The one component that owns the game's screens. Its global half lives for the whole process: the
// registered manager, and the requests (asking for a screen) and events (a screen was set) that any
// component may raise or join without a reference to it. The state, the balance and the requests
// the crowd raises are GameFlow's; the screens shown for each state join all the requests as their
// handlers.
class UIManager : public engine::Component {
 public:
  using SetMenuDelegate = engine::StaticEvent<>;
  using OnMenuSet = engine::StaticEvent<>;
  using SetGameDelegate = engine::StaticEvent<>;
  using OnGameSet = engine::StaticEvent<>;
  using OnLevelCompleteSet = engine::StaticEvent<int>;
  using OnGameoverSet = engine::StaticEvent<>;
  using SetSettingsDelegate = engine::StaticEvent<>;
  using OnSettingsSet = engine::StaticEvent<>;
  using UpdateProgressBarDelegate = engine::StaticEvent<float>;
  using OnNextLevelButtonPressed = engine::StaticEvent<>;
  using OnRetryButtonPressed = engine::StaticEvent<>;
  using SetLevelCompleteDelegate = GameFlow::SetLevelCompleteDelegate;
  using SetGameoverDelegate = GameFlow::SetGameoverDelegate;

  // The game-wide state under the manager's own names: the same values and requests as
  // GameFlow's, which the crowd reads and raises without depending on the screens.
  static constexpr GameState& gameState = GameFlow::gameState;
  static constexpr std::int32_t& COINS = GameFlow::COINS;
  static constexpr std::int32_t& att = GameFlow::att;
  static constexpr SetLevelCompleteDelegate& setLevelCompleteDelegate = GameFlow::setLevelCompleteDelegate;
  static constexpr SetGameoverDelegate& setGameoverDelegate = GameFlow::setGameoverDelegate;
  static bool IsGame() { return GameFlow::IsGame(); }
  static bool IsLevelComplete() { return GameFlow::IsLevelComplete(); }
  static bool IsGameover() { return GameFlow::IsGameover(); }
  static void AddCoins(std::int32_t amount) { GameFlow::AddCoins(amount); }

  // The registered manager; reads empty once it has been destroyed.
  static engine::Ref<UIManager> instance;
  // Ask for the menu screen.
  static SetMenuDelegate setMenuDelegate;
  // The menu screen was set.
  static OnMenuSet onMenuSet;
  // Ask for the game screen.
  static SetGameDelegate setGameDelegate;
  // The game screen was set.
  static OnGameSet onGameSet;
  // The level-complete screen was set.
  static OnLevelCompleteSet onLevelCompleteSet;
  // The game-over screen was set.
  static OnGameoverSet onGameoverSet;
  // Ask for the settings screen.
  static SetSettingsDelegate setSettingsDelegate;
  // The settings screen was set.
  static OnSettingsSet onSettingsSet;
  // Ask to move the progress bar.
  static UpdateProgressBarDelegate updateProgressBarDelegate;
  // The player chose the next level.
  static OnNextLevelButtonPressed onNextLevelButtonPressed;
  // The player chose to retry.
  static OnRetryButtonPressed onRetryButtonPressed;

  // Authored orientation; nothing reads it.
  Orientation orientation = Orientation::Portrait;
  // The four labels that show the coin balance.
  engine::Ref<engine::Text> menuCoinsText;
  engine::Ref<engine::Text> gameCoinsText;
  engine::Ref<engine::Text> shopCoinsText;
  engine::Ref<engine::Text> levelCompleteCoinsText;
  // Level progress on the game screen.
  engine::Ref<engine::Slider> progressBar;
  // The double-attack reward button, interactable again with every new manager.
  engine::Ref<engine::Button> doubleAttButton;
  // The double-crowd reward button, interactable only while a doubling can add a soldier.
  engine::Ref<engine::Button> doubleSoldButton;

  // The screen group of each state, in the order of the states.
  engine::Ref<engine::CanvasGroup> MENU, GAME, LEVELCOMPLETE, GAMEOVER, SETTINGS;
  // The tutorial overlay: not among the screens, shown only by the first defeat.
  engine::Ref<engine::CanvasGroup> GUID;
  // The shop's object, shown for the shop and hidden otherwise.
  engine::ObjectRef shopManager;
  // The screens that a screen change shows one of; rebuilt before the first frame.
  std::vector<engine::Ref<engine::CanvasGroup>> canvases;
  // Level number on the game screen.
  engine::Ref<engine::Text> levelText;
  // "+" and the coins that the tutorial's free-coins offer gives.
  engine::Ref<engine::Text> rewardText;
  // The tutorial's free-coins offer.
  engine::ObjectRef getCoin;
  // The upgrade panel.
  engine::ObjectRef improve;

  // Back to the start of the process: the registration and all of GameFlow's statics, every
  // handler of every process-wide event included. Test fixtures call it.
  static void ResetStatics();

  // Shows the balance on the four coin labels.
  void UpdateCoins();
  // Subscribes this manager to the six screen requests (GameFlow's two among them).
  void ConfigureDelegates();

  // Screen handlers, the listeners of the requests and the operations of the screens' buttons.
  // Each sets the state, shows that state's screen and asks for the state's advertisements.
  void SetMenu();
  void SetGame();
  void SetLevelComplete(int starsCount);
  void SetGameover();
  void SetSettings();
  // Back to the menu from the settings.
  void CloseSettings();
  // Shows the shop over hidden screens.
  void SetShop();
  // Hides the shop and shows the menu.
  void CloseShop();
  // Shows the menu, reloads the scene and moves on to the next level.
  void NextLevelButtonCallback();
  // Shows the menu and reloads the scene on the same level; the first retry moves the tutorial on.
  void RetryButtonCallback();
  // The same retry, for a rewarded video.
  void AdRetryButtonCallback();
  // The player gives up the level in play: the same reload as retry, with no advertisement and no
  // tutorial step, so a crowd that is stuck never leaves the game stuck.
  void RestartButtonCallback();
  // Asks the crowd to double itself, for a rewarded video.
  void DoubleSold();
  // Doubles the attack until the next scene load, for a rewarded video.
  void DoubleAtt();
  // The tutorial's free coins: tops the balance up to 70 and has the tutorial point at the crowd
  // upgrade.
  void RewardCoin();
  void UpdateProgressBar(float value);

 protected:
  void Awake() override;
  // Switches the banner on, asks for the floating advertisement, joins the requests and shows
  // the menu.
  void Start() override;
  // Offers the doubled crowd only while it can pay.
  void Update() override;
};

}  // namespace tc
