#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/mox_ad_manager.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "screens_scene.h"
#include "tutorial/guide_controller.h"
#include "tutorial/guide_panel.h"
#include "tutorial/mask_hole.h"

namespace tc {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace names = ControlNames;
using Group = engine::Ref<engine::CanvasGroup> UIManager::*;

class Screens : public testing_support::ScreensScene {
 protected:
  // The rectangle the spotlight lets touches through.
  engine::RectTransform* SpotlightTarget() { return GuidePanel::ins->guideController->target.get(); }
  // Goes through Object, which throws when no active object has the name, so a misspelt or hidden
  // control ends the test here.
  engine::RectTransform* RectOf(std::string_view control) { return Object(control).GetComponent<engine::RectTransform>(); }
  // The screen groups that are shown, by field.
  std::vector<Group> ShownScreens() {
    std::vector<Group> shown;
    // Results come in the order of this list, which the expected values have to follow. The shop
    // and the tutorial group are not in it and are checked separately.
    for (Group group : {&UIManager::MENU, &UIManager::GAME, &UIManager::LEVELCOMPLETE, &UIManager::GAMEOVER,
                        &UIManager::SETTINGS})
      if (Shown(*(ui().*group))) shown.push_back(group);
    return shown;
  }
  // Runs frames until the scene has been loaded that often.
  void AwaitSceneLoad(int loads) {
    // Gives a requested load up to three frames to happen. The assertion leaves just this helper,
    // so the calling test goes on after a failure.
    for (int frame = 0; frame < 3 && sceneLoads < loads; ++frame) Frames(1);
    ASSERT_EQ(sceneLoads, loads);
  }
};

TEST_F(Screens, TheSceneStartsOnTheMenuAfterTheBannerAndTheFloatingAdvertisement) {
  StartWithoutAds();
  EXPECT_EQ(GameFlow::gameState, GameState::MENU);
  // The order matters: the banner and the floating advertisement are requested before the menu is
  // reported.
  EXPECT_THAT(Take(), ElementsAre("banner ban", "ad flo", "screen MENU"));
  EXPECT_EQ(manager().ShowBannerAble(), std::make_pair(std::string("ban"), true));
  EXPECT_THAT(ShownScreens(), ElementsAre(&UIManager::MENU));
  EXPECT_FALSE(Shown(*ui().GUID));
  EXPECT_FALSE(ui().shopManager->activeSelf());
  // A new player sees no upgrades and no coin offer.
  EXPECT_FALSE(ui().improve->activeSelf());
  EXPECT_FALSE(ui().getCoin->activeSelf());
}

// A sequence of taps from the menu and what must hold afterwards. The shop is not one of the
// screen groups, so its route expects an empty shown list and relies on shopOpen.
struct Route {
  std::vector<const char*> taps;
  GameState state;
  std::vector<std::string> trace;
  std::vector<Group> shown;
  bool shopOpen;
};

class MenuRoutes : public Screens, public testing::WithParamInterface<Route> {};

TEST_P(MenuRoutes, EachControlShowsItsScreenWithItsAdvertisements) {
  const Route& route = GetParam();
  storedInts = {{"Step", 4}, {"LEVEL", 4}};
  StartWithoutAds();
  // Drops the entries of the scene start, leaving those the taps cause.
  Take();
  for (const char* control : route.taps) Tap(control);
  EXPECT_EQ(GameFlow::gameState, route.state);
  EXPECT_EQ(Take(), route.trace);
  EXPECT_EQ(ShownScreens(), route.shown);
  EXPECT_EQ(ui().shopManager->activeSelf(), route.shopOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, MenuRoutes,
    testing::Values(Route{{names::kPlay}, GameState::GAME, {"ad nat", "screen GAME"}, {&UIManager::GAME}, false},
                    Route{{names::kSettings}, GameState::SETTINGS, {"screen SETTINGS"}, {&UIManager::SETTINGS}, false},
                    Route{{names::kSettings, names::kCloseSettings},
                          GameState::MENU,
                          {"screen SETTINGS", "screen MENU"},
                          {&UIManager::MENU},
                          false},
                    Route{{names::kShop}, GameState::SHOP, {"screen SHOP"}, {}, true},
                    Route{{names::kShop, names::kCloseShop},
                          GameState::MENU,
                          {"screen SHOP", "screen MENU"},
                          {&UIManager::MENU},
                          false}));

TEST_F(Screens, TheGameScreenShowsTheLevelNumberFromOneAndAnEmptyProgressBar) {
  storedInts = {{"Step", 4}, {"LEVEL", 4}};
  StartWithoutAds();
  // Moves the bar off zero first, so that the zero checked below proves that opening the game
  // screen resets it.
  ui().progressBar->SetValue(0.5f);
  Tap(names::kPlay);
  // The stored level counts from zero, so a stored 4 is shown as 5.
  EXPECT_EQ(ui().levelText->text, "关卡5");
  EXPECT_EQ(ui().progressBar->value(), 0.0f);
}

TEST_F(Screens, NextLevelStoresTheNextLevelOnceAcrossTheReload) {
  storedInts = {{"Step", 4}};
  StartWithoutAds();
  Tap(names::kPlay);
  std::vector<int> stars;
  UIManager::onLevelCompleteSet.Subscribe([&](int count) { stars.push_back(count); });
  std::vector<int> starsShown;
  int winsShown = 0;
  LevelEvents::onStarShown.Subscribe([&](int index) { starsShown.push_back(index); });
  LevelEvents::onWinShown.Subscribe([&] { ++winsShown; });
  Take();
  GameFlow::setLevelCompleteDelegate.Raise(3);
  EXPECT_THAT(Take(), ElementsAre("ad nat", "paid nat", "ad pat", "screen LEVELCOMPLETE"));
  EXPECT_THAT(stars, ElementsAre(3));
  EXPECT_EQ(winsShown, 1);
  EXPECT_THAT(ShownScreens(), ElementsAre(&UIManager::LEVELCOMPLETE));
  // The stars follow the panel one by one.
  EXPECT_THAT(starsShown, ElementsAre());
  Frames(60);
  EXPECT_THAT(starsShown, ElementsAre(0, 1, 2));

  Tap(names::kNextLevel);
  EXPECT_THAT(Take(), ElementsAre("ad cpat", "ad nat", "screen MENU"));
  EXPECT_EQ(Stored("LEVEL"), 1);
  AwaitSceneLoad(2);
  Frames(3);
  EXPECT_EQ(Stored("LEVEL"), 1);
  EXPECT_EQ(GameFlow::gameState, GameState::MENU);
  Tap(names::kPlay);
  EXPECT_EQ(ui().levelText->text, "关卡2");
}

TEST_F(Screens, RetryReloadsTheSameLevelAfterItsAdvertisements) {
  storedInts = {{"Step", 4}, {"LEVEL", 3}};
  StartWithoutAds();
  Tap(names::kPlay);
  Take();
  GameFlow::setGameoverDelegate.Raise();
  // In contrast to a completed level, the screen change is reported ahead of the advertisements.
  EXPECT_THAT(Take(), ElementsAre("screen GAMEOVER", "ad nat", "paid nat", "ad pat"));
  EXPECT_THAT(ShownScreens(), ElementsAre(&UIManager::GAMEOVER));
  EXPECT_FALSE(Shown(*ui().GUID));

  Tap(names::kRetry);
  EXPECT_THAT(Take(), ElementsAre("ad cpat", "ad nat", "screen MENU"));
  AwaitSceneLoad(2);
  Frames(3);
  // A retry leaves both the level and the finished tutorial step as they were.
  EXPECT_EQ(Stored("LEVEL"), 3);
  EXPECT_EQ(Stored("Step"), 4);
}

// Nothing is stored beforehand, so the tutorial is at its beginning. The first defeat requests no
// advertisement and points the spotlight at retry; taking that retry stores Step 1, and the next
// defeat follows the ordinary route with its advertisements.
TEST_F(Screens, TheFirstDefeatShowsTheTutorialOnRetryInsteadOfAnAdvertisement) {
  StartWithoutAds();
  Tap(names::kPlay);
  Take();
  GameFlow::setGameoverDelegate.Raise();
  EXPECT_THAT(Take(), ElementsAre("screen GAMEOVER"));
  EXPECT_TRUE(Shown(*ui().GUID));
  EXPECT_EQ(SpotlightTarget(), RectOf(names::kRetry));

  // The spotlight lets no touch through but over retry.
  Tap(names::kAdRetry);
  // An empty trace together with the unchanged state shows that the tap did not reach the button
  // under the mask.
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(GameFlow::gameState, GameState::GAMEOVER);

  Tap(names::kRetry);
  EXPECT_THAT(Take(), ElementsAre("screen MENU"));
  EXPECT_EQ(Stored("Step"), 1);
  AwaitSceneLoad(2);
  // From now on a defeat asks for advertisements.
  Take();
  GameFlow::setGameoverDelegate.Raise();
  EXPECT_THAT(Take(), ElementsAre("screen GAMEOVER", "ad nat", "paid nat", "ad pat"));
}

TEST_F(Screens, ShowingTheGameOverPanelToANewPlayerStartsTheFirstTutorialStep) {
  StartWithoutAds();
  const GuidePanel& panel = *GuidePanel::ins;
  EXPECT_FALSE(panel.steps[0]->activeSelf());
  EXPECT_FALSE(panel.guideController->target);
  engine::GameObject& gameOver = ui().GAMEOVER->gameObject();
  // Switching the object off first makes the following call a real activation even if it was
  // active already, and that activation is what starts the step.
  gameOver.SetActive(false);
  gameOver.SetActive(true);
  EXPECT_TRUE(panel.steps[0]->activeSelf());
  EXPECT_EQ(SpotlightTarget(), RectOf(names::kRetry));
}

// A starting balance and the caption of the offer it leads to. The offer is the difference to 70:
// 30 coins give "+40" and 69 give "+1", while 70 and 90 need none.
struct CoinOfferCase {
  int coins;
  const char* offer;  // empty: no offer, the tutorial moves on at once
};

class CoinOffer : public Screens, public testing::WithParamInterface<CoinOfferCase> {};

TEST_P(CoinOffer, TheMenuAfterTheFirstRetryTopsTheBalanceUpToSeventy) {
  const CoinOfferCase& c = GetParam();
  storedInts = {{"Step", 1}, {"COINS", c.coins}};
  StartWithoutAds();
  EXPECT_TRUE(ui().improve->activeSelf());
  if (*c.offer) {
    EXPECT_TRUE(ui().getCoin->activeSelf());
    EXPECT_EQ(ui().rewardText->text, c.offer);
    // While the offer is open the tutorial waits at step 1 with the spotlight on the offer; taking
    // it advances the step.
    EXPECT_EQ(Stored("Step"), 1);
    EXPECT_EQ(SpotlightTarget(), RectOf(names::kGetCoin));
    Tap(names::kGetCoin);
    EXPECT_EQ(GameFlow::COINS, 70);
    EXPECT_EQ(Stored("COINS"), 70);
    EXPECT_FALSE(ui().getCoin->activeSelf());
  } else {
    EXPECT_FALSE(ui().getCoin->activeSelf());
    EXPECT_EQ(GameFlow::COINS, c.coins);
  }
  // Both branches have to end in the same place: step 2, with the spotlight on the crowd upgrade.
  EXPECT_EQ(Stored("Step"), 2);
  EXPECT_EQ(SpotlightTarget(), RectOf(names::kPopBuy));
}

// The offer was made for 30 coins; the reward box paid out before it was taken.
TEST_F(Screens, TheCoinOfferNeverLowersABalanceThatGrewMeanwhile) {
  storedInts = {{"Step", 1}, {"COINS", 30}};
  StartWithoutAds();
  GameFlow::AddCoins(5000);
  Tap(names::kGetCoin);
  // 5030 rules out two mistakes at once: setting the balance to 70, and adding the offered 40 on
  // top, which would give 5070.
  EXPECT_EQ(GameFlow::COINS, 5030);
  EXPECT_EQ(Stored("Step"), 2);
}

TEST_F(Screens, AMenuWithEnoughCoinsPutsTheSpotlightOnTheCrowdUpgradeAtItsSizeFromTheSceneLoad) {
  storedInts = {{"Step", 1}, {"COINS", 90}};
  StartWithoutAds();
  const GuidePanel& panel = *GuidePanel::ins;
  EXPECT_TRUE(Shown(*panel.group));
  // The expected place is worked out once from the button's rectangle, in the panel's canvas
  // coordinates, and serves all the frames below.
  const TargetInCanvas crowd = TargetInCanvas::Of(*RectOf(names::kPopBuy), *panel.canvas);
  for (int frame = 0; frame < 20; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    // Read back from the material on each pass. The first pass runs before any further frame, so a
    // spotlight that started elsewhere and moved or shrank into place would fail.
    const MaskHole hole = MaskHole::Of(*panel.gameObject().GetComponent<engine::Image>()->material);
    EXPECT_NEAR(hole.halfSize.x, crowd.halfSize.x, 1e-2f);
    EXPECT_NEAR(hole.halfSize.y, crowd.halfSize.y, 1e-2f);
    EXPECT_NEAR(hole.center.x, crowd.center.x, 1e-2f);
    EXPECT_NEAR(hole.center.y, crowd.center.y, 1e-2f);
    Frames(1);
  }
}

// The generated names replace the default numbering. They must be unique and made of letters,
// digits or underscores, which holds while no two cases share a balance.
INSTANTIATE_TEST_SUITE_P(Balances, CoinOffer,
                         testing::Values(CoinOfferCase{30, "+40"}, CoinOfferCase{69, "+1"}, CoinOfferCase{70, ""},
                                         CoinOfferCase{90, ""}),
                         [](const testing::TestParamInfo<CoinOfferCase>& testInfo) {
                           return "coins" + std::to_string(testInfo.param.coins);
                         });

TEST_F(Screens, TwoCrowdUpgradesEndTheTutorialAndHideItsPanel) {
  storedInts = {{"Step", 2}, {"COINS", 70}};
  StartWithoutAds();
  Tap(names::kPopBuy);
  EXPECT_EQ(Stored("Step"), 3);
  EXPECT_EQ(Stored("PopLevel"), 1);
  // The first upgrade costs 20, taking 70 to 50; the second takes the remaining 50, so the
  // starting balance covers exactly both.
  EXPECT_EQ(GameFlow::COINS, 50);
  EXPECT_TRUE(GuidePanel::ins->gameObject().activeSelf());

  // The next scene load points at the crowd upgrade again.
  world->LoadScene(0);
  AwaitSceneLoad(2);
  // The panel is looked up through GuidePanel::ins again, as the reload replaced the screens and a
  // reference taken earlier would belong to the old ones.
  EXPECT_TRUE(Shown(*GuidePanel::ins->group));
  EXPECT_EQ(GuidePanel::ins->guideController->guideType, GuideType::Circle);
  EXPECT_EQ(SpotlightTarget(), RectOf(names::kPopBuy));
  Tap(names::kPopBuy);
  EXPECT_EQ(Stored("Step"), 4);
  EXPECT_EQ(Stored("PopLevel"), 2);
  EXPECT_EQ(GameFlow::COINS, 0);
  EXPECT_FALSE(GuidePanel::ins->gameObject().activeSelf());
}

TEST_F(Screens, DoubleAttackLastsUntilTheNextSceneLoad) {
  storedInts = {{"Step", 4}};
  StartWithoutAds();
  Take();
  Tap(names::kDoubleAtt);
  EXPECT_THAT(Take(), ElementsAre("ad video", "paid video"));
  EXPECT_EQ(GameFlow::att, 2);
  EXPECT_FALSE(ui().doubleAttButton->interactable);
  // All four components are zero, so the icon is fully transparent; the reload brings its alpha
  // back to 1.
  EXPECT_EQ(Object("doubleAttIcon").GetComponent<engine::Image>()->color, glm::vec4(0.0f));
  EXPECT_THAT(ToastTexts(*world), ElementsAre(std::make_pair(std::string("奖励发放"), 70)));
  // A second tap reaches no interactable button.
  Tap(names::kDoubleAtt);
  EXPECT_THAT(Take(), IsEmpty());

  world->LoadScene(0);
  AwaitSceneLoad(2);
  EXPECT_EQ(GameFlow::att, 1);
  EXPECT_TRUE(ui().doubleAttButton->interactable);
  EXPECT_EQ(Object("doubleAttIcon").GetComponent<engine::Image>()->color.a, 1.0f);
}

TEST_F(Screens, ASecondRewardButtonPressedBeforeTheFirstVideoReportsStartsNothingAndTheFirstPaysOnce) {
  storedInts = {{"Step", 4}};
  StartOnSimulatedLayer();
  RunSeconds(1.5);
  Take();
  Tap(names::kBoxVideo);
  Tap(names::kPopVideo);
  Tap(names::kAttackVideo);
  EXPECT_THAT(Take(), ElementsAre("ad video"));
  EXPECT_EQ(log.Count("rewarded video already requested: press ignored"), 2);
  RunSeconds(4.0);
  EXPECT_THAT(Take(), ElementsAre("paid video"));
  EXPECT_EQ(Stored("COINS"), 5000);
  EXPECT_EQ(Stored("PopLevel"), 0);
  EXPECT_EQ(Stored("AttLevel"), 0);
  // Once the first has reported, the next press asks again.
  Tap(names::kDoubleAtt);
  EXPECT_THAT(Take(), ElementsAre("ad video"));
}

// What each rewarded action pays.
enum class Reward { AttackLevel, HealthLevel, CrowdLevel, BoxCoins, DoubleCrowd, DoubleAttack, Retry };

// Pairs a control with the reward its video pays; the control's name also becomes the name of the
// test case.
struct RewardCase {
  const char* control;
  Reward reward;
};

class RewardedAction : public Screens, public testing::WithParamInterface<RewardCase> {
 protected:
  // The rewarded retry is offered on the game-over screen, the others on the menu.
  void OpenScreen() {
    // Raises the defeat directly, without playing a level. For the other rewards nothing is done,
    // as the scene already starts on the menu.
    if (GetParam().reward == Reward::Retry) GameFlow::setGameoverDelegate.Raise();
  }
  // Tells from the game's own state whether the reward arrived. The exact comparisons expect a
  // store without upgrades or coins and one earlier scene load, so a reward paid twice, such as a
  // level of 2, counts as not paid. For Retry the sign of payment is the second scene load, so the
  // answer means nothing once a test has reloaded the scene itself.
  bool Paid() {
    switch (GetParam().reward) {
      case Reward::AttackLevel: return Stored("AttLevel") == 1;
      case Reward::HealthLevel: return Stored("HeaLevel") == 1;
      case Reward::CrowdLevel: return Stored("PopLevel") == 1;
      case Reward::BoxCoins: return Stored("COINS") == 5000;
      // Doubling turns the 3 starting soldiers into 6 children of the crowd object.
      case Reward::DoubleCrowd: return Object("Soldiers Parent").transform().childCount() == 2 * kSoldiers;
      case Reward::DoubleAttack: return GameFlow::att == 2;
      case Reward::Retry: return sceneLoads == 2;
    }
    return false;
  }
};

TEST_P(RewardedAction, WithoutAdPlatformItPaysAtOnceWithTheToast) {
  storedInts = {{"Step", 4}};
  StartWithoutAds();
  OpenScreen();
  Tap(GetParam().control);
  // Adds a frame to the one Tap runs, giving the reward time to take effect; for the retry that
  // includes loading the scene.
  Frames(1);
  EXPECT_TRUE(Paid());
  // A rewarded upgrade must not move a finished tutorial on.
  EXPECT_EQ(Stored("Step"), 4);
  EXPECT_THAT(ToastTexts(*world), ElementsAre(std::make_pair(std::string("奖励发放"), 70)));
}

TEST_P(RewardedAction, OnTheSimulatedLayerItPaysOnlyWhenTheVideoEnds) {
  storedInts = {{"Step", 4}};
  StartOnSimulatedLayer();
  // Longer than the 1 s loading time, so the video is ready when the control is tapped.
  RunSeconds(1.5);
  OpenScreen();
  // Called after OpenScreen so that the advertisements of the game-over screen are dropped as
  // well.
  Take();
  Tap(GetParam().control);
  EXPECT_THAT(Take(), ElementsAre("ad video"));
  // The video plays for 3 s: at 2.5 s nothing may be paid, and at 3.5 s the reward must be there.
  RunSeconds(2.5);
  EXPECT_FALSE(Paid());
  RunSeconds(1.0);
  EXPECT_TRUE(Paid());
  EXPECT_THAT(Take(), testing::Contains("paid video"));
}

TEST_P(RewardedAction, AVideoClosedBeforeItsEndPaysNothing) {
  storedInts = {{"Step", 4}};
  StartOnSimulatedLayer();
  RunSeconds(1.5);
  OpenScreen();
  Tap(GetParam().control);
  // One second into a three-second video, so the close comes well before its end.
  RunSeconds(1.0);
  // Stops the test unless exactly one placeholder is open, as front() below needs one.
  ASSERT_EQ(simulated->placeholders().size(), 1u);
  simulated->ClosePlaceholder(simulated->placeholders().front().param);
  // Runs past the moment the video would have ended, so a reward that still came late would be
  // noticed.
  RunSeconds(5.0);
  EXPECT_FALSE(Paid());
}

TEST_P(RewardedAction, AVideoEndingAfterAReloadToastsOnlyWhenItStillPays) {
  storedInts = {{"Step", 4}};
  StartOnSimulatedLayer();
  RunSeconds(1.5);
  OpenScreen();
  Tap(GetParam().control);
  // Reloads while the video is still playing, so its callback runs when the screens that requested
  // it are gone.
  world->LoadScene(0);
  AwaitSceneLoad(2);
  bool paidOff = false;
  // At 60 frames a second this allows 4 s, more than the 3 s video needs. The loop stops on the
  // frame of the callback, so the toast is checked right when it would appear.
  for (int frame = 0; frame < 240 && !paidOff; ++frame) {
    Frames(1);
    // testing::Value turns the matcher into a plain bool, so frames without the entry do not fail
    // the test. Take clears the trace on each pass, which means a match comes from the current
    // frame.
    paidOff = testing::Value(Take(), testing::Contains("paid video"));
  }
  ASSERT_TRUE(paidOff);
  // Upgrade levels and box coins belong to the store; the others to the screens the reload replaced.
  const Reward reward = GetParam().reward;
  const bool kept = reward == Reward::AttackLevel || reward == Reward::HealthLevel || reward == Reward::CrowdLevel ||
                    reward == Reward::BoxCoins;
  // A paid retry would load the scene once more.
  if (reward == Reward::Retry) EXPECT_EQ(sceneLoads, 2);
  else EXPECT_EQ(Paid(), kept);
  // The callback ran in each case, yet a toast may appear just for the rewards that were kept;
  // otherwise it would announce something the player did not get.
  EXPECT_EQ(ToastTexts(*world).size(), kept ? 1u : 0u);
}

// Each case is named after its control, so the control names have to be distinct and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(Controls, RewardedAction,
                         testing::Values(RewardCase{names::kAttackVideo, Reward::AttackLevel},
                                         RewardCase{names::kHealthVideo, Reward::HealthLevel},
                                         RewardCase{names::kPopVideo, Reward::CrowdLevel},
                                         RewardCase{names::kBoxVideo, Reward::BoxCoins},
                                         RewardCase{names::kDoubleSold, Reward::DoubleCrowd},
                                         RewardCase{names::kDoubleAtt, Reward::DoubleAttack},
                                         RewardCase{names::kAdRetry, Reward::Retry}),
                         [](const testing::TestParamInfo<RewardCase>& testInfo) { return std::string(testInfo.param.control); });

}  // namespace
}  // namespace tc
