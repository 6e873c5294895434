#include <gtest/gtest.h>

#include <string>

#include "flow/attack_manager.h"
#include "flow/core/game_flow.h"
#include "flow/health_manager.h"
#include "flow/popu_manager.h"
#include "platform/ui/button.h"
#include "screens_scene.h"
#include "tutorial/guide_panel.h"

namespace tc {
namespace {

namespace names = ControlNames;

class Upgrades : public testing_support::ScreensScene {};

// Attack and health share one price column; the crowd has its own.
struct PriceCase {
  int level;
  const char* attackAndHealth;
  const char* crowd;
};

class UpgradePrices : public Upgrades, public testing::WithParamInterface<PriceCase> {};

TEST_P(UpgradePrices, EachWidgetShowsItsStoredLevelAndItsPrice) {
  const PriceCase& c = GetParam();
  // At step 4 a purchase no longer moves the tutorial. All three levels get the same number, so
  // one case checks both columns.
  storedInts = {{"Step", 4}, {"AttLevel", c.level}, {"HeaLevel", c.level}, {"PopLevel", c.level}};
  StartWithoutAds();
  const std::string level = "等级 " + std::to_string(c.level);
  for (const char* widget : {"attack", "health", "pop"}) {
    SCOPED_TRACE(widget);
    EXPECT_EQ(LabelOf(std::string(widget) + "Level"), level);
    // The widget name is a char pointer, so it is made a string first; comparing it directly would
    // compare addresses.
    EXPECT_EQ(LabelOf(std::string(widget) + "Price"), std::string(widget) == "pop" ? c.crowd : c.attackAndHealth);
  }
}

// Attack and health cost 100 doubled once per level: level 5 gives 3200 and level 24 gives
// 1677721600. Level 25 would need 3355443200, more than a 32-bit int holds, and stops at
// 2000000000. The listed crowd prices from level 4 on fit 5000 times (level - 2): 10000 at level
// 4, 110000 at level 24.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradePrices,
                         testing::Values(PriceCase{0, "100", "20"}, PriceCase{1, "200", "50"},
                                         PriceCase{2, "400", "500"}, PriceCase{3, "800", "2000"},
                                         PriceCase{4, "1600", "10000"}, PriceCase{5, "3200", "15000"},
                                         PriceCase{24, "1677721600", "110000"},
                                         PriceCase{25, "2000000000", "115000"},
                                         PriceCase{40, "2000000000", "190000"}),
                         [](const testing::TestParamInfo<PriceCase>& testInfo) {
                           // Test names must be unique within the suite, so no level may be listed
                           // twice.
                           return "level" + std::to_string(testInfo.param.level);
                         });

TEST_F(Upgrades, ExactlyThePriceBuysALevelAndThenTheVideoTakesTheButtonsPlace) {
  // Exactly the level 0 price, so a check for more than the price instead of at least the price
  // would fail. The 0 coins left cannot cover the next 200, which brings up the video button.
  storedInts = {{"Step", 4}, {"COINS", 100}};
  StartWithoutAds();
  EXPECT_TRUE(Object(names::kAttackBuy).activeSelf());
  EXPECT_EQ(world->Find(names::kAttackVideo), nullptr);

  Tap(names::kAttackBuy);
  EXPECT_EQ(Stored("AttLevel"), 1);
  EXPECT_EQ(GameFlow::COINS, 0);
  EXPECT_EQ(Stored("COINS"), 0);
  EXPECT_EQ(LabelOf("attackPrice"), "200");
  EXPECT_EQ(world->Find(names::kAttackBuy), nullptr);
  EXPECT_TRUE(Object(names::kAttackVideo).activeSelf());

  // At the same place the video now gives the next level without taking coins.
  Tap(names::kAttackVideo);
  EXPECT_EQ(Stored("AttLevel"), 2);
  EXPECT_EQ(GameFlow::COINS, 0);
  EXPECT_EQ(LabelOf("attackLevel"), "等级 2");
}

TEST_F(Upgrades, AtItsHighestLevelACardShowsMaxTakesNoCoinsAndOffersNoVideo) {
  storedInts = {{"Step", 4}, {"AttLevel", 10000}, {"PopLevel", 300}, {"COINS", 2000000000}};
  StartWithoutAds();
  EXPECT_EQ(LabelOf("attackPrice"), UpgradeWidget::kMaxLabel);
  EXPECT_EQ(LabelOf("popPrice"), UpgradeWidget::kMaxLabel);
  EXPECT_EQ(LabelOf("healthPrice"), "100");
  for (const char* buy : {names::kAttackBuy, names::kPopBuy})
    EXPECT_FALSE(Object(buy).GetComponent<engine::Button>()->interactable) << buy;
  EXPECT_TRUE(Object(names::kHealthBuy).GetComponent<engine::Button>()->interactable);
  world->FindObjectOfType<AttackManager>()->UpgradeAttack();
  world->FindObjectOfType<PopuManager>()->UpgradePop();
  EXPECT_EQ(Stored("AttLevel"), 10000);
  EXPECT_EQ(Stored("PopLevel"), 300);
  EXPECT_EQ(GameFlow::COINS, 2000000000);

  // Short of coins, the card still shows its idle purchase button, never the video.
  GameFlow::AddCoins(-2000000000);
  Frames(1);
  EXPECT_EQ(world->Find(names::kPopVideo), nullptr);
  EXPECT_EQ(world->Find(names::kAttackVideo), nullptr);
  EXPECT_NE(world->Find(names::kHealthVideo), nullptr) << "the health card is not at its highest";
  Take();
  world->FindObjectOfType<PopuManager>()->WatchToUpgrade();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Upgrades, TheDoubledCrowdIsNotOfferedAtTheCapAndTheUpgradeTopsTheCrowdUpOnlyToIt) {
  storedInts = {{"Step", 4}, {"PopLevel", 300}};
  StartWithoutAds();
  Frames(2);
  EXPECT_EQ(Object("Soldiers Parent").transform().childCount(), 300);
  EXPECT_FALSE(Object(names::kDoubleSold).GetComponent<engine::Button>()->interactable);
  Take();
  ui().DoubleSold();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Object("Soldiers Parent").transform().childCount(), 300);
}

TEST_F(Upgrades, APurchaseGoesThroughOnlyWhenTheBalanceCoversThePrice) {
  storedInts = {{"Step", 4}, {"COINS", 99}};
  StartWithoutAds();
  // Called directly, past the buttons, so the managers themselves must check the balance: health
  // at 100 is refused with 99 coins, the crowd at 20 is sold.
  world->FindObjectOfType<HealthManager>()->UpgradeHealth();
  world->FindObjectOfType<PopuManager>()->UpgradePop();
  EXPECT_EQ(Stored("HeaLevel"), 0);
  EXPECT_EQ(Stored("PopLevel"), 1);
  EXPECT_EQ(GameFlow::COINS, 99 - 20);
}

struct TutorialCase {
  int step;
  int stepAfter;
  bool panelKept;
};

class CrowdPurchase : public Upgrades, public testing::WithParamInterface<TutorialCase> {};

// The 50 coins cover the first crowd price of 20, so the purchase succeeds at every step. The
// panel goes when the step after the purchase is 4 or more, as in 3 to 4; step 7 stays 7.
TEST_P(CrowdPurchase, MovesTheTutorialOnUpToStepFourAndThenHidesItsPanel) {
  const TutorialCase& c = GetParam();
  // Below 70 coins the menu at step 1 waits for the free coins rather than moving on.
  storedInts = {{"Step", c.step}, {"COINS", 50}};
  StartWithoutAds();
  // A new player's menu hides the upgrades; the rule holds all the same.
  ui().improve->SetActive(true);
  Frames(1);
  world->FindObjectOfType<PopuManager>()->UpgradePop();
  EXPECT_EQ(Stored("Step"), c.stepAfter);
  EXPECT_EQ(Stored("PopLevel"), 1);
  EXPECT_EQ(GuidePanel::ins->gameObject().activeSelf(), c.panelKept);
}

INSTANTIATE_TEST_SUITE_P(Steps, CrowdPurchase,
                         testing::Values(TutorialCase{0, 1, true}, TutorialCase{1, 2, true}, TutorialCase{2, 3, true},
                                         TutorialCase{3, 4, false}, TutorialCase{4, 4, false},
                                         TutorialCase{7, 7, false}),
                         [](const testing::TestParamInfo<TutorialCase>& testInfo) {
                           return "step" + std::to_string(testInfo.param.step);
                         });

TEST_F(Upgrades, AVideoUpgradeLeavesTheTutorialStepAlone) {
  // Step 2 is one that a purchase would move to 3, and no coins are stored, so the level gained
  // was free.
  storedInts = {{"Step", 2}};
  StartWithoutAds();
  world->FindObjectOfType<PopuManager>()->WatchToUpgrade();
  EXPECT_EQ(Stored("PopLevel"), 1);
  EXPECT_EQ(Stored("Step"), 2);
}

}  // namespace
}  // namespace tc
