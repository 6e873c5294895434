// Code written against the flow's documented names: the manager's, the level's and the spawner's
// members are the very values and events that GameFlow and LevelEvents hold.
#include <gtest/gtest.h>

#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/level.h"
#include "flow/level_manager.h"
#include "flow/ui_manager.h"
#include "flow_test.h"

namespace {

using tc::GameFlow;
using tc::GameState;
using tc::UIManager;

class FlowNames : public FlowTest {};

TEST_F(FlowNames, TheManagersStateBalanceAndRequestsAreGameFlows) {
  UIManager::gameState = GameState::GAME;
  EXPECT_EQ(GameFlow::gameState, GameState::GAME);
  EXPECT_TRUE(UIManager::IsGame());
  GameFlow::gameState = GameState::GAMEOVER;
  EXPECT_TRUE(UIManager::IsGameover());
  EXPECT_FALSE(UIManager::IsLevelComplete());

  UIManager::AddCoins(40);
  EXPECT_EQ(UIManager::COINS, 40);
  EXPECT_EQ(GameFlow::COINS, 40);
  UIManager::att = 2;
  EXPECT_EQ(GameFlow::att, 2);

  int stars = 0, gameovers = 0;
  GameFlow::setLevelCompleteDelegate.Subscribe([&](int count) { stars = count; });
  GameFlow::setGameoverDelegate.Subscribe([&] { ++gameovers; });
  UIManager::SetLevelCompleteDelegate& levelComplete = UIManager::setLevelCompleteDelegate;
  UIManager::SetGameoverDelegate& gameover = UIManager::setGameoverDelegate;
  levelComplete.Raise(3);
  gameover.Raise();
  EXPECT_EQ(stars, 3);
  EXPECT_EQ(gameovers, 1);
}

TEST_F(FlowNames, TheLevelsAndTheSpawnersEventsAreLevelEvents) {
  int completes = 0, placed = 0;
  tc::Level::OnLevelComplete& complete = tc::Level::onLevelComplete;
  tc::LevelManager::OnLevelInstantiated& instantiated = tc::LevelManager::onLevelInstantiated;
  complete.Subscribe([&] { ++completes; });
  instantiated.Subscribe([&] { ++placed; });
  tc::LevelEvents::onLevelComplete.Raise();
  tc::LevelEvents::onLevelInstantiated.Raise();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(placed, 1);
}

}  // namespace
