#include "flow/ui_manager.h"

#include <string>
#include <vector>

#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/core/stored_prefs_manager.h"
#include "flow_test.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

using tc::GameState;
using tc::GameFlow;
using tc::UIManager;

class UIManagerTest : public FlowTest {
 protected:
  // A manager with its four coin labels and the double-attack button, as a scene authors it.
  UIManager& MakeManager(const std::string& name = "UIManager") {
    // Stays in scope until the return, after all five fields are set. Callers read the loaded
    // balance from the labels straight after this call, so the manager's start-up work has to find
    // these pointers filled.
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject(name);
    auto& manager = root.AddComponent<UIManager>();
    manager.menuCoinsText = &Label(root, "menu");
    manager.gameCoinsText = &Label(root, "game");
    manager.shopCoinsText = &Label(root, "shop");
    manager.levelCompleteCoinsText = &Label(root, "levelComplete");
    auto& button = world.CreateObject("doubleAtt", &root).AddComponent<engine::Button>();
    // Starts disabled so that the creation test can tell that the manager enabled it.
    button.interactable = false;
    manager.doubleAttButton = &button;
    return manager;
  }

  // Puts the four labels in one list, so a single comparison with four copies of a text shows that
  // none was missed. The label pointers are followed unchecked: pass a living manager built by
  // MakeManager.
  static std::vector<std::string> LabelTexts(const UIManager& manager) {
    return {manager.menuCoinsText->text, manager.gameCoinsText->text, manager.shopCoinsText->text,
            manager.levelCompleteCoinsText->text};
  }

 private:
  engine::Text& Label(engine::GameObject& parent, const std::string& name) {
    return world.CreateObject(name, &parent).AddComponent<engine::Text>();
  }
};

TEST_F(UIManagerTest, CreationLoadsTheStoredBalanceAndPreparesTheScreen) {
  tc::StoredPrefsManager::SaveCoins(1234);
  UIManager& manager = MakeManager();
  EXPECT_EQ(UIManager::instance.get(), &manager);
  EXPECT_EQ(GameFlow::COINS, 1234);
  EXPECT_EQ(LabelTexts(manager), std::vector<std::string>(4, "1,234"));
  EXPECT_TRUE(manager.doubleAttButton->interactable);
  EXPECT_EQ(GameFlow::att, 1);
  EXPECT_EQ(world.time().targetFrameRate, 60);
  EXPECT_EQ(GameFlow::gameState, GameState::MENU);
}

// The amount is signed, so spending is a negative one. The balance is expected both in memory and
// in the store. For example, 995 stored plus 10 gives 1005, shown as "1 005" on the four labels.
struct CoinCase {
  int stored;
  int amount;
  int balance;
  const char* label;
};

class AddCoinsTest : public UIManagerTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(AddCoinsTest, ChangesShowsAndStoresTheBalance) {
  const CoinCase c = GetParam();
  // Comes before MakeManager, which copies the stored value into GameFlow::COINS; saved
  // afterwards, it would not be the balance that AddCoins starts from.
  tc::StoredPrefsManager::SaveCoins(c.stored);
  UIManager& manager = MakeManager();
  GameFlow::AddCoins(c.amount);
  EXPECT_EQ(GameFlow::COINS, c.balance);
  // Reads the store by its raw key, so renaming the key, which would lose players' balances, fails
  // here.
  EXPECT_EQ(world.prefs().GetInt("COINS"), c.balance);
  EXPECT_EQ(LabelTexts(manager), std::vector<std::string>(4, c.label));
}

INSTANTIATE_TEST_SUITE_P(Balances, AddCoinsTest,
                         ::testing::Values(CoinCase{0, 10, 10, "10"},
                                           // Callers check the balance before spending; nothing clamps.
                                           CoinCase{30, -100, -70, "-70"},
                                           CoinCase{995, 10, 1005, "1,005"},
                                           CoinCase{999990, 10, 1000000, "100万"},
                                           // A full purse stays full instead of wrapping negative.
                                           CoinCase{2147483647, 5000, 2147483647, "21.5亿"}));

TEST_F(UIManagerTest, AddCoinsWithoutAManagerStillStoresTheBalanceAndSaysWhy) {
  // Has to be in place before AddCoins, since the message is logged during that call.
  engine::LogCapture log;
  GameFlow::AddCoins(25);
  EXPECT_EQ(world.prefs().GetInt("COINS"), 25);
  EXPECT_TRUE(log.Contains("no UIManager is registered"));
}

// Sets the static state directly and needs no manager. MENU, SETTINGS and SHOP answer no to all
// three queries.
TEST_F(UIManagerTest, StateQueriesMatchOnlyTheirOwnState) {
  struct Case {
    GameState state;
    bool game, levelComplete, gameover;
  };
  for (const Case& c : {Case{GameState::MENU, false, false, false}, Case{GameState::GAME, true, false, false},
                        Case{GameState::LEVELCOMPLETE, false, true, false},
                        Case{GameState::GAMEOVER, false, false, true}, Case{GameState::SETTINGS, false, false, false},
                        Case{GameState::SHOP, false, false, false}}) {
    GameFlow::gameState = c.state;
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(GameFlow::IsGame(), c.game);
    EXPECT_EQ(GameFlow::IsLevelComplete(), c.levelComplete);
    EXPECT_EQ(GameFlow::IsGameover(), c.gameover);
  }
}

TEST_F(UIManagerTest, EachRequestReachesItsHandlerWhichSetsTheStateAndRaisesItsEvent) {
  UIManager& manager = MakeManager();
  // Joined by hand, because this test never steps a frame.
  manager.ConfigureDelegates();
  std::vector<std::string> events;
  UIManager::onMenuSet.Subscribe([&] { events.push_back("menu"); });
  UIManager::onGameSet.Subscribe([&] { events.push_back("game"); });
  UIManager::onLevelCompleteSet.Subscribe([&](int stars) { events.push_back("levelComplete " + std::to_string(stars)); });
  UIManager::onGameoverSet.Subscribe([&] { events.push_back("gameover"); });
  UIManager::onSettingsSet.Subscribe([&] { events.push_back("settings"); });

  UIManager::setGameDelegate.Raise();
  EXPECT_EQ(GameFlow::gameState, GameState::GAME);
  // Level completion and game over are requested through GameFlow, the other screens through
  // UIManager. The star count must pass through the handler unchanged: 3 comes out as
  // "levelComplete 3".
  GameFlow::setLevelCompleteDelegate.Raise(3);
  EXPECT_EQ(GameFlow::gameState, GameState::LEVELCOMPLETE);
  GameFlow::setGameoverDelegate.Raise();
  EXPECT_EQ(GameFlow::gameState, GameState::GAMEOVER);
  UIManager::setSettingsDelegate.Raise();
  EXPECT_EQ(GameFlow::gameState, GameState::SETTINGS);
  UIManager::setMenuDelegate.Raise();
  EXPECT_EQ(GameFlow::gameState, GameState::MENU);
  // Comparing the whole list also proves that no request raised a second event or another screen's
  // event.
  EXPECT_EQ(events, (std::vector<std::string>{"game", "levelComplete 3", "gameover", "settings", "menu"}));

  auto& bar = world.CreateObject("bar").AddComponent<engine::Slider>();
  // Assigned after the handlers were joined, so the progress handler must look the bar up when the
  // request arrives, not when it subscribes.
  manager.progressBar = &bar;
  UIManager::updateProgressBarDelegate.Raise(0.25f);
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
}

TEST_F(UIManagerTest, TheKeyCLeavesTheScreensAloneOutsideTheDebuggingAids) {
  MakeManager().ConfigureDelegates();
  world.Step(0.02f);
  GameFlow::gameState = GameState::GAME;
  world.input().QueueKeyDown(engine::Key::C);
  world.Step(0.02f);
  EXPECT_EQ(GameFlow::gameState, GameState::GAME);
}

// Being registered and handling requests are separate: the second manager does not replace the
// instance, yet its handler runs too, so one request raises onGameSet twice.
TEST_F(UIManagerTest, WithTwoManagersTheFirstStaysRegisteredAndARequestRunsBoth) {
  UIManager& first = MakeManager("first");
  UIManager& second = MakeManager("second");
  first.ConfigureDelegates();
  second.ConfigureDelegates();
  EXPECT_EQ(UIManager::instance.get(), &first);
  int gameScreens = 0;
  UIManager::onGameSet.Subscribe([&] { ++gameScreens; });
  UIManager::setGameDelegate.Raise();
  EXPECT_EQ(gameScreens, 2);
}

TEST_F(UIManagerTest, AfterASceneReloadTheNewManagerShowsTheBalance) {
  std::vector<UIManager*> managers;
  // Each manager joins the requests before its first frame.
  world.RegisterScene(0, "Game", [&](engine::World&) { managers.push_back(&MakeManager()); });
  world.LoadScene(0);
  world.Step(0.02f);
  GameFlow::AddCoins(40);
  world.LoadScene(0);
  world.Step(0.02f);

  // Counts the managers built, not those alive. The first pointer belongs to the replaced scene
  // and must not be followed; only the last one is used.
  ASSERT_EQ(managers.size(), 2u);
  UIManager& reloaded = *managers.back();
  EXPECT_EQ(UIManager::instance.get(), &reloaded);
  EXPECT_EQ(reloaded.menuCoinsText->text, "40");
  GameFlow::AddCoins(5);
  EXPECT_EQ(LabelTexts(reloaded), std::vector<std::string>(4, "45"));
  // The destroyed manager's handlers are gone: one request, one screen change.
  int gameScreens = 0;
  UIManager::onGameSet.Subscribe([&] { ++gameScreens; });
  UIManager::setGameDelegate.Raise();
  EXPECT_EQ(gameScreens, 1);
}

// Gives each static a value other than its default first, since a reset of untouched statics would
// prove nothing.
TEST_F(UIManagerTest, ResetStaticsForgetsStateBalanceMultiplierRegistrationAndEveryHandler) {
  MakeManager().ConfigureDelegates();
  GameFlow::gameState = GameState::GAME;
  GameFlow::AddCoins(10);
  GameFlow::att = 2;
  UIManager::onRetryButtonPressed.Subscribe([] {});
  tc::LevelEvents::onLevelComplete.Subscribe([] {});
  tc::LevelEvents::onLevelInstantiated.Subscribe([] {});

  UIManager::ResetStatics();
  EXPECT_EQ(GameFlow::gameState, GameState::MENU);
  EXPECT_EQ(GameFlow::COINS, 0);
  EXPECT_EQ(GameFlow::att, 1);
  EXPECT_FALSE(UIManager::instance);
  // Counts entries over all static events, so it covers the handlers joined by the manager, which
  // still exists, as well as the three added here.
  EXPECT_EQ(engine::StaticEventEntryCount(), 0);
}

}  // namespace
