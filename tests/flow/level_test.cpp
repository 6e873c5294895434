#include "flow/level.h"

#include <vector>

#include "flow/core/level_events.h"
#include "flow_test.h"

namespace {

using tc::Level;
using tc::LevelEvents;

class LevelTest : public FlowTest {
 protected:
  LevelTest() {
    LevelEvents::onLevelComplete.Subscribe([this] { ++wins; });
  }

  // A level root watching the given number of group nodes, each holding the given enemies.
  Level& MakeLevel(const std::vector<int>& enemiesPerGroup) {
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject("Level");
    auto& level = root.AddComponent<Level>();
    for (int enemies : enemiesPerGroup) {
      engine::GameObject& group = world.CreateObject("Enemies", &root);
      for (int i = 0; i < enemies; ++i) world.CreateObject("Enemy", &group);
      level.enemyParentsThatTriggerLevelComplete.push_back(group.ref());
    }
    return level;
  }

  int wins = 0;
};

TEST_F(LevelTest, EmptyGroupsWinOnTheFirstPhysicsStepAndOnlyOnce) {
  for (const std::vector<int>& groups : {std::vector<int>{}, std::vector<int>{0, 0}}) {
    wins = 0;
    Level& level = MakeLevel(groups);
    // Half a physics step of game time: the check has not run yet.
    world.Step(0.01f);
    EXPECT_EQ(wins, 0);
    world.Step(0.01f);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(level.levelComplete);
    for (int frame = 0; frame < 10; ++frame) world.Step(0.02f);
    EXPECT_EQ(wins, 1);
    world.Destroy(level.gameObject());
    world.Step(0.02f);
  }
}

TEST_F(LevelTest, OneRemainingEnemyHoldsTheWinUntilItIsDestroyed) {
  Level& level = MakeLevel({0, 1, 0});
  for (int frame = 0; frame < 5; ++frame) world.Step(0.02f);
  EXPECT_EQ(wins, 0);
  EXPECT_FALSE(level.levelComplete);

  engine::Transform& group = level.enemyParentsThatTriggerLevelComplete[1]->transform();
  world.Destroy(group.GetChild(0).gameObject());
  // The enemy still counts until the end of the frame that destroys it.
  level.CheckForLevelComplete();
  EXPECT_EQ(wins, 0);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(wins, 1);
}

TEST_F(LevelTest, AWatchedGroupThatIsGoneHoldsNoEnemies) {
  Level& level = MakeLevel({2});
  world.Destroy(*level.enemyParentsThatTriggerLevelComplete[0].get());
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(wins, 1);
}

}  // namespace
