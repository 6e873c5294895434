/*
 * Raises the level-complete event on a castle with a single door child and follows the door's
 * local position as it climbs from y -4 to 0 in a second. The fixture links the door to the castle
 * before any frame runs.
 */
#include <gtest/gtest.h>

#include "crowd/castle.h"
#include "flow/core/level_events.h"
#include "flow/ui_manager.h"
#include "platform/core/world.h"

namespace {

class CastleTest : public testing::Test {
 protected:
  CastleTest() {
    tc::UIManager::ResetStatics();
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject("Castle");
    door = &world.CreateObject("Door", &root);
    door->transform().SetLocalPosition({1.0f, -4.0f, 2.0f});
    castle = &root.AddComponent<tc::Castle>();
    castle->door = door->ref();
  }
  ~CastleTest() override { tc::UIManager::ResetStatics(); }

  void RunSeconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame, so 0.55 s gives 33 frames.
    for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) world.Step(1.0f / 60.0f);
  }

  engine::World world;
  engine::GameObject* door = nullptr;
  tc::Castle* castle = nullptr;
};

TEST_F(CastleTest, TheDoorMovesToLocalHeightZeroInOneSecondOnceTheLevelIsWon) {
  RunSeconds(0.5f);
  EXPECT_EQ(door->transform().localPosition().y, -4.0f) << "closed until the level is won";
  tc::LevelEvents::onLevelComplete.Raise();
  RunSeconds(0.5f);
  const float halfway = door->transform().localPosition().y;
  EXPECT_GT(halfway, -4.0f);
  EXPECT_LT(halfway, 0.0f);
  // 30 + 33 = 63 frames, just past the 60 that the move takes.
  RunSeconds(0.55f);
  EXPECT_EQ(door->transform().localPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
  // A further second shows that the door stops at 0 and keeps its x and z.
  RunSeconds(1.0f);
  EXPECT_EQ(door->transform().localPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
}

TEST_F(CastleTest, ADestroyedCastleLeavesTheLevelEvent) {
  EXPECT_EQ(tc::LevelEvents::onLevelComplete.size(), 1);
  world.Destroy(castle->gameObject());
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(tc::LevelEvents::onLevelComplete.size(), 0);
}

}  // namespace
