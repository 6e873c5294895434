#include <gtest/gtest.h>

#include <algorithm>

#include "crowd_scene.h"
#include "flow/core/crowd_limits.h"
#include "flow/core/crowd_requests.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/core/stored_keys.h"

namespace {

using tc::GameState;
using tc::GameFlow;

class CrowdRoot : public testing::Test, protected CrowdScene {
 protected:
  CrowdRoot() {
    // Counts the requests and leaves the game state alone, so a test that wants the state to
    // change has to set it itself.
    GameFlow::setGameoverDelegate.Subscribe([this] { ++gameoverRequests; });
  }
  void SetPopLevel(int popLevel) { world.prefs().SetInt(tc::StoredKeys::kPopLevel, popLevel); }
  int childCount(const tc::SoldiersParent& crowd) const { return crowd.transform().childCount(); }
  glm::vec3 PositionOfChild(const tc::SoldiersParent& crowd, int index) const {
    return crowd.transform().GetChild(index).position();
  }
  int gameoverRequests = 0;
};

// Two placed soldiers and a pop level of 3 make 2 + 3 = 5 children. The copies come after the
// placed ones, as children 2 to 4, and stand where child 0 stands, at (1, 0), not at the second
// soldier's place.
TEST_F(CrowdRoot, StartsWithThePlacedSoldiersPlusTheBoughtOnesAtTheFirstSoldier) {
  SetPopLevel(3);
  tc::SoldiersParent& crowd = Crowd({Standing(1, 0), Standing(-1, 0)});
  ASSERT_EQ(childCount(crowd), 5);
  EXPECT_EQ(crowd.popCount, 3);
  EXPECT_EQ(crowd.curPop, 3);
  EXPECT_EQ(PositionOfChild(crowd, 1), Standing(-1, 0));
  for (int i = 2; i < 5; ++i) EXPECT_EQ(PositionOfChild(crowd, i), Standing(1, 0)) << i;
}

// The start gives 2 + 3 = 5 soldiers. Raising the stored level from 3 to 4 adds the difference of
// one in the next frame, and the counters move to 4 with it, which is why three further frames add
// nobody.
TEST_F(CrowdRoot, ACrowdUpgradeBoughtDuringTheLevelAddsOneSoldierTheNextFrame) {
  SetPopLevel(3);
  tc::SoldiersParent& crowd = Crowd({Standing(0, 0), Standing(1, 0)});
  Frames(1);
  SetPopLevel(4);
  Frames(1);
  EXPECT_EQ(childCount(crowd), 6);
  EXPECT_EQ(crowd.curPop, 4);
  EXPECT_EQ(crowd.popCount, 4);
  Frames(3);
  EXPECT_EQ(childCount(crowd), 6);
}

// A copy needs a living soldier as its model. With the crowd empty the raised level adds nobody,
// and popCount stays at 0 instead of moving up to the stored 2.
TEST_F(CrowdRoot, AnUpgradeWithNoSoldierLeftToCopyAddsNobody) {
  tc::SoldiersParent& crowd = Crowd({Standing(0, 0)});
  world.Destroy(crowd.transform().GetChild(0).gameObject());
  Frames(1);
  SetPopLevel(2);
  Frames(2);
  EXPECT_EQ(childCount(crowd), 0);
  EXPECT_EQ(crowd.popCount, 0);
}

// The delegate is static and outlives the crowd, so the crowd has to drop its handler when it is
// destroyed. The size of 0 shows that it did, and the second raise then finds nobody to call.
TEST_F(CrowdRoot, TheScreensDoubleCrowdRequestReachesTheCrowdUntilItIsGone) {
  tc::SoldiersParent& crowd = Crowd({Standing(0, 0), Standing(1, 0), Standing(2, 0)});
  tc::CrowdRequests::doubleSoldDelegate.Raise();
  EXPECT_EQ(childCount(crowd), 6);
  world.Destroy(crowd.gameObject());
  Frames(1);
  EXPECT_EQ(tc::CrowdRequests::doubleSoldDelegate.size(), 0);
  tc::CrowdRequests::doubleSoldDelegate.Raise();
  EXPECT_EQ(world.FindObjectsOfType<tc::Soldier>().size(), 0u);
}

TEST_F(CrowdRoot, DoublingCopiesEverySoldierOnceWhereItStands) {
  tc::SoldiersParent& crowd = Crowd({Standing(0, 0), Standing(1, 0), Standing(2, 0), Standing(3, 0), Standing(4, 0),
                                     Standing(5, 0), Standing(6, 0)});
  crowd.DoubleSold();
  ASSERT_EQ(childCount(crowd), 14);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(PositionOfChild(crowd, 7 + i), PositionOfChild(crowd, i));
  world.input().QueueKeyDown(engine::Key::D);
  Frames(1);
  EXPECT_EQ(childCount(crowd), 14) << "the D key belongs to the debugging aids, not to the crowd";
}

TEST_F(CrowdRoot, TheLastSoldierGoneDuringPlayAsksForGameOverFromTheNextFrame) {
  GameFlow::gameState = GameState::GAME;
  tc::SoldiersParent& crowd = Crowd({Standing(0, 0)});
  Frames(1);
  crowd.transform().GetChild(0).gameObject().GetComponent<tc::Soldier>()->Die();
  Frames(1);
  EXPECT_EQ(gameoverRequests, 0) << "the dying soldier still counts in its last frame";
  Frames(1);
  EXPECT_EQ(gameoverRequests, 1);
  // Leaving GAME is what silences the crowd here: it is still empty, yet the count stays at 1.
  GameFlow::gameState = GameState::GAMEOVER;
  Frames(1);
  EXPECT_EQ(gameoverRequests, 1);
}

// Each of the four states gets two frames with an empty crowd, enough for a request to show if one
// were made. The level-complete event then clears canCheckForGameover, so even a return to GAME
// with no soldiers left asks for nothing.
TEST_F(CrowdRoot, AnEmptyCrowdAsksNothingOutsidePlayOrAfterTheEnemiesAreBeaten) {
  const GameState notPlaying[] = {GameState::MENU, GameState::SETTINGS, GameState::SHOP, GameState::LEVELCOMPLETE};
  tc::SoldiersParent& crowd = Crowd({Standing(0, 0)});
  world.Destroy(crowd.transform().GetChild(0).gameObject());
  for (GameState state : notPlaying) {
    GameFlow::gameState = state;
    Frames(2);
  }
  EXPECT_EQ(gameoverRequests, 0);
  tc::LevelEvents::onLevelComplete.Raise();
  EXPECT_FALSE(crowd.canCheckForGameover);
  GameFlow::gameState = GameState::GAME;
  Frames(2);
  EXPECT_EQ(gameoverRequests, 0);
}

}  // namespace

namespace {

// Half the cap doubles to exactly the cap, a crowd ten short of it gains just ten copies, and a
// full one gains none.
TEST_F(CrowdRoot, DoublingStopsAtTheCrowdCap) {
  const struct {
    int before;
    int after;
  } cases[] = {{tc::kMaxCrowdSize / 2, tc::kMaxCrowdSize}, {tc::kMaxCrowdSize - 10, tc::kMaxCrowdSize},
               {tc::kMaxCrowdSize, tc::kMaxCrowdSize}};
  for (const auto& c : cases) {
    std::vector<glm::vec3> placed;
    // Lays the soldiers out in rows of 20: number 45 gets 45 % 20 - 10 = -5 and row 45 / 20 = 2.
    for (int i = 0; i < c.before; ++i) placed.push_back(Standing(static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20)));
    tc::SoldiersParent& crowd = Crowd(placed);
    crowd.DoubleSold();
    EXPECT_EQ(childCount(crowd), c.after) << c.before;
    // Clears this case's crowd, and the frame lets the removal happen before the next crowd is
    // built.
    world.Destroy(crowd.gameObject());
    Frames(1);
  }
}

// Measured: a stroke to the rim let the crowd walk off the ground and the level ran for ever.
TEST_F(CrowdRoot, ASoldierPastTheRimOrBelowTheGroundDiesAndAnEmptyCrowdEndsTheGame) {
  GameFlow::gameState = GameState::GAME;
  tc::SoldiersParent& crowd = Crowd({Standing(0, 0), Standing(3, 0), Standing(-1, 0)});
  // The soldier at x 3 lies beyond max x 2 and goes in the first frame, while those at 0 and -1
  // stay inside. The former third soldier thereby becomes child 1, the one moved to y -2, below
  // lowestY -1. The loop that follows is bounded at 200 frames, so a crowd that failed to end
  // would fail the test instead of hanging it.
  crowd.ground = {.min = {-2.0f, -5.0f}, .max = {2.0f, 5.0f}, .lowestY = -1.0f};
  Frames(1);
  EXPECT_EQ(childCount(crowd), 2) << "the soldier standing past the rim at x 3";
  crowd.transform().GetChild(1).SetPosition({-1.0f, -2.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(childCount(crowd), 1) << "the soldier fallen below the ground";
  // Soldiers run forward: the last one leaves through the far rim and the game is over.
  for (int frame = 0; frame < 200 && gameoverRequests == 0; ++frame) Frames(1);
  EXPECT_EQ(childCount(crowd), 0);
  EXPECT_EQ(gameoverRequests, 1);
}

}  // namespace

namespace {

// The spread across the level of the crowd's soldiers (largest x less smallest).
float SpreadAcross(const tc::SoldiersParent& crowd) {
  float low = 1e9f, high = -1e9f;
  for (const engine::Transform* soldier : crowd.transform().children()) {
    low = std::min(low, soldier->position().x);
    high = std::max(high, soldier->position().x);
  }
  return high - low;
}

// Running free, soldiers draw together towards the crowd's centre instead of keeping to their
// lines; without the pull they keep them.
TEST_F(CrowdRoot, SoldiersRunningFreeDrawTogetherAcrossTheLevel) {
  for (const bool pulled : {true, false}) {
    tc::SoldiersParent& crowd = Crowd({Standing(-2.0f, 0), Standing(-1.0f, 0.3f), Standing(1.0f, 0), Standing(2.0f, 0.3f)});
    for (engine::Transform* soldier : crowd.transform().children())
      soldier->gameObject().GetComponent<tc::Soldier>()->cohesion = pulled ? 0.55f : 0.0f;
    Frames(90);
    if (pulled) EXPECT_LT(SpreadAcross(crowd), 2.0f);
    else EXPECT_NEAR(SpreadAcross(crowd), 4.0f, 0.05f);
    world.Destroy(crowd.gameObject());
    Frames(1);
  }
}

// A level's crowd stands in its pit while the menu is up and runs once play begins.
TEST_F(CrowdRoot, ALevelsCrowdStandsStillBeforePlay) {
  tc::SoldiersParent& crowd = Crowd({Standing(0, 0)});
  crowd.holdBeforePlay = true;
  GameFlow::gameState = GameState::MENU;
  Frames(30);
  EXPECT_NEAR(PositionOfChild(crowd, 0).z, 0.0f, 0.01f);
  GameFlow::gameState = GameState::GAME;
  Frames(30);
  EXPECT_GT(PositionOfChild(crowd, 0).z, 1.0f);
}

}  // namespace
