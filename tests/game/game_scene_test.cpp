#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/mox_init.h"
#include "crowd/game_event_listener.h"
#include "crowd/soldier.h"
#include "flow/core/game_flow.h"
#include "flow/ui_manager.h"
#include "game/game_scene.h"
#include "game/level_file.h"
#include "game/level_templates.h"
#include "game/templates/crowd_events.h"
#include "game/templates/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics_world.h"

namespace tc {
namespace {

// The game scene of the shipped levels, loaded and past its first frame.
class GameScene : public testing::Test {
 protected:
  GameScene() {
    // Static state outlives a test, so it is reset before the world is built and again in the
    // destructor.
    UIManager::ResetStatics();
    MOXInit::isInit = false;
    world.SetPhysics(&physics);
    ApplyGameLayerCollisions(physics);
    MOXInit::Install(world, MOXAdEditor{});
    RegisterGameTemplates(world);
    const auto levels = LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels");
    RegisterGameScene(world, RegisterLevelTemplates(world, levels));
    world.LoadScene(kGameSceneIndex);
    world.Step(kFrame);
  }
  ~GameScene() override { UIManager::ResetStatics(); }

  // Writes NAME into raised each time the event is raised.
  void Listen(GameEvent& event, const std::string& name) {
    engine::Assembly assembly(world);
    auto& listener = world.CreateObject("listener " + name).AddComponent<GameEventListener>();
    listener.gameEvent = &event;
    // The name is captured by copy, because the response runs long after the caller's string is
    // gone.
    listener.response.AddListener([this, name](const GameEventArgs*) { raised.push_back(name); });
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::PhysicsWorld physics;  // outlives the world, whose colliders it holds
  engine::World world;
  std::vector<std::string> raised;
};

TEST_F(GameScene, TheSpaceKeyAndThePointerRaiseTheTestEventsInBuildsWithTheDebuggingTools) {
#ifndef TC_DEBUG_TOOLS
  // Without the tools the skip ends the test here, so the input below is never queued.
  EXPECT_EQ(world.Find("Tester"), nullptr);
  GTEST_SKIP() << "built without the debugging tools";
#endif
  Listen(CrowdEvents::testLevelComplete, "levelComplete");
  Listen(CrowdEvents::testClick, "click");
  world.input().QueueKeyDown(engine::Key::Space);
  world.Step(kFrame);
  world.input().QueuePointerDown({10, 10});
  // Press and release are queued before one step, so the whole click falls within a single frame.
  world.input().QueuePointerUp({10, 10});
  world.Step(kFrame);
  // Comparing the whole list also proves the order and that neither event was raised twice.
  EXPECT_EQ(raised, (std::vector<std::string>{"levelComplete", "click"}));
}

// The music plays on from level to level instead of starting over with each scene load.
TEST_F(GameScene, TheMusicIsMadeOnceAndPlaysOnAcrossSceneLoads) {
  engine::GameObject* music = world.Find("Music");
  ASSERT_NE(music, nullptr);
  auto* source = music->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  world.LoadScene(kGameSceneIndex);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(world.Find("Music"), music);
  int copies = 0;
  for (const engine::AudioSource* s : world.FindObjectsOfType<engine::AudioSource>()) copies += s->clip->name == "music" ? 1 : 0;
  EXPECT_EQ(copies, 1);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(GameScene, TheKeysCAndDFinishTheLevelAndDoubleTheCrowdOnlyInBuildsWithTheDebuggingTools) {
  const size_t soldiers = world.FindObjectsOfType<Soldier>().size();
  ASSERT_GT(soldiers, 0u);
  world.input().QueueKeyDown(engine::Key::D);
  world.Step(kFrame);
  world.Step(kFrame);
  world.input().QueueKeyDown(engine::Key::C);
  world.Step(kFrame);
#ifdef TC_DEBUG_TOOLS
  EXPECT_EQ(world.FindObjectsOfType<Soldier>().size(), 2 * soldiers);
  EXPECT_EQ(GameFlow::gameState, GameState::LEVELCOMPLETE);
#else
  EXPECT_EQ(world.FindObjectsOfType<Soldier>().size(), soldiers);
  EXPECT_EQ(GameFlow::gameState, GameState::MENU);
#endif
}

}  // namespace
}  // namespace tc
