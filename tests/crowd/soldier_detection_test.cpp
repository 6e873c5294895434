/*
 * Checks which enemy a soldier picks as its target and what becomes of soldiers that reach the
 * tower once the level is complete. The targeting test places blocks around one soldier and asks
 * again after each, while the tower test lets a crowd run for a fixed number of frames. A death
 * test covers a detection component that has no soldier beside it.
 */
#include <gtest/gtest.h>

#include "crowd/soldier_detection.h"
#include "crowd/tower.h"
#include "crowd_scene.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "game/templates/tower_template.h"

namespace {

using tc::GameLayers::kEnemy;
using tc::GameState;
using tc::GameFlow;

TEST(SoldierDetection, TargetsTheNearestEnemyInRangeAndTheFirstListedOnATie) {
  CrowdScene scene;
  tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(0, 0)});
  tc::SoldierDetection& detection = *crowd.transform().GetChild(0).gameObject().GetComponent<tc::SoldierDetection>();
  // Distances are taken from the component's own radius, so the far block stays out of range if
  // the default changes.
  const float r = detection.detectionRadius;
  scene.Frames(1);
  EXPECT_EQ(detection.GetTarget(), nullptr);
  scene.Block("out of range", CrowdScene::Standing(0, r + 0.5f), {0.2f, 0.2f, 0.2f}, kEnemy);
  scene.Block("wall", CrowdScene::Standing(0, -0.6f), {0.2f, 0.2f, 0.2f});  // not on the enemy layer
  EXPECT_EQ(detection.GetTarget(), nullptr);
  // No frame runs between adding a block and asking, so GetTarget has to search the scene at the
  // time of the call. Both blocks are about 1.41 away, and the one added first wins.
  scene.Block("left", CrowdScene::Standing(-1, 1), {0.2f, 0.2f, 0.2f}, kEnemy);
  scene.Block("right", CrowdScene::Standing(1, 1), {0.2f, 0.2f, 0.2f}, kEnemy);
  ASSERT_NE(detection.GetTarget(), nullptr);
  EXPECT_EQ(detection.GetTarget()->gameObject().name(), "left");
  scene.Block("near", CrowdScene::Standing(0, 1), {0.2f, 0.2f, 0.2f}, kEnemy);
  EXPECT_EQ(detection.GetTarget()->gameObject().name(), "near");
}

TEST(SoldierDetection, ASoldierOnItsFinalRunIsConsumedByTheTowerWhichGrowsOnlyDuringPlay) {
  const struct {
    GameState state;
    int cylindersLit;
  } cases[] = {{GameState::GAME, 2}, {GameState::MENU, 0}};
  for (const auto& c : cases) {
    CrowdScene scene;
    scene.world.RegisterTemplate(tc::kTowerTemplate, tc::BuildTowerTemplate);
    int gameoverRequests = 0;
    GameFlow::setGameoverDelegate.Subscribe([&] { ++gameoverRequests; });
    GameFlow::gameState = c.state;
    // Two soldiers, so that during play one cylinder lights up for each of them.
    tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(1, 0), CrowdScene::Standing(-1, -0.5f)});
    tc::Tower& tower = *scene.world.Instantiate(tc::kTowerTemplate, {{0, 0, 4}}).GetComponent<tc::Tower>();
    scene.Frames(1);
    tc::LevelEvents::onLevelComplete.Raise();
    scene.Frames(150);
    EXPECT_EQ(crowd.transform().childCount(), 0);
    // Outside play the soldiers are still consumed, but the tower's index stays at 0.
    EXPECT_EQ(tower.currentCylinderIndex, c.cylindersLit);
    EXPECT_EQ(gameoverRequests, 0) << "soldiers consumed after the win do not end the game";
  }
}

}  // namespace

namespace {

TEST(SoldierDetectionDeathTest, WithoutASoldierOnItsObjectItSaysSoWhenCreated) {
  engine::World world;
  // The statement runs in a child process that has to die, and the text is matched as a regular
  // expression against what it writes to stderr.
  EXPECT_DEATH(world.CreateObject("lone").AddComponent<tc::SoldierDetection>(),
               "SoldierDetection on \"lone\" needs a Soldier on the same object");
}

}  // namespace
