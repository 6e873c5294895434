/*
 * Plays the fight and the end of a level with the game's own templates, checking that crowd,
 * enemies, coins, castle, tower, camera and sounds work together. The fixture registers the
 * templates, then builds a coin icon and the camera. Tests place their objects, raise the level
 * events in the order a level would, and step physics frames until a condition holds or time runs
 * out.
 */
#include <gtest/gtest.h>

#include "crowd/camera_controller.h"
#include "crowd/sounds_manager.h"
#include "crowd/tower.h"
#include "crowd_scene.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "game/templates/castle_template.h"
#include "game/templates/coin_template.h"
#include "game/templates/crowd_events.h"
#include "game/templates/enemy_template.h"
#include "game/templates/game_camera_template.h"
#include "game/templates/sounds_template.h"
#include "game/templates/tower_template.h"
#include "platform/audio/haptics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using tc::GameFlow;
using tc::UIManager;

// The crowd scene with the templates of the fight and the level's end, a manager without its
// screens (it holds the balance) and the coin counter's icon.
class CombatTemplates : public testing::Test {
 protected:
  // Templates are instantiated by name, so they are registered before the camera is created at the
  // end and before any test asks for one.
  CombatTemplates() {
    engine::World& world = scene.world;
    world.RegisterTemplate(tc::kEnemyTemplate, tc::BuildEnemyTemplate);
    world.RegisterTemplate(tc::kEnemyGroupTemplate, tc::BuildEnemyGroupTemplate);
    world.RegisterTemplate(tc::kCoinTemplate, tc::BuildCoinTemplate);
    world.RegisterTemplate(tc::kTowerTemplate, tc::BuildTowerTemplate);
    world.RegisterTemplate(tc::kCastleTemplate, tc::BuildCastleTemplate);
    world.RegisterTemplate(tc::kGameCameraTemplate, tc::BuildGameCameraTemplate);
    world.RegisterTemplate(tc::kSoundsTemplate, tc::BuildSoundsTemplate);
    engine::Assembly assembly(world);
    world.CreateObject("UIManager").AddComponent<UIManager>().SetEnabled(false);
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& icon = world.CreateObject("Coin Icon", &canvas);
    icon.SetTag("CoinImg");
    icon.AddComponent<engine::RectTransform>().SetAnchoredPosition({-400.0f, 900.0f});
    camera = &world.Instantiate(tc::kGameCameraTemplate);
  }
  // Returns as soon as the condition holds, but also silently when the time is up, so callers
  // check the outcome again afterwards. At 0.02 s a frame, 10 s is about 500 frames.
  void RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int frame = 0; frame < static_cast<int>(maxSeconds / CrowdScene::kFrameTime) && !done(); ++frame)
      scene.Frames(1);
  }

  CrowdScene scene;
  engine::GameObject* camera = nullptr;
};

TEST_F(CombatTemplates, ASmallCrowdBeatsAnEnemyGroupAndItsCoinsPay) {
  engine::World& world = scene.world;
  // Six soldiers in two rows of three meet two enemies.
  tc::SoldiersParent& crowd = scene.Crowd({scene.Standing(-0.3f, 0), scene.Standing(0, 0), scene.Standing(0.3f, 0),
                                           scene.Standing(-0.3f, -0.4f), scene.Standing(0, -0.4f), scene.Standing(0.3f, -0.4f)});
  engine::GameObject& group = world.Instantiate(tc::kEnemyGroupTemplate, {{0, 0, 3}});
  for (float x : {-0.4f, 0.4f})
    world.Instantiate(tc::kEnemyTemplate, {.position = {x, 0.25f, 3.0f}, .parent = &group});
  tc::LevelEvents::onLevelInstantiated.Raise();

  RunUntil([&] { return group.transform().childCount() == 0; }, 10.0f);
  EXPECT_EQ(group.transform().childCount(), 0) << "the enemies are beaten";
  EXPECT_GT(crowd.transform().childCount(), 0) << "by a crowd three times their number";
  // Two enemies at ten coins each make 20. The balance lags behind the fight because a coin pays
  // only when it reaches the icon, hence the extra seconds.
  RunUntil([] { return GameFlow::COINS == 20; }, 3.0f);
  EXPECT_EQ(GameFlow::COINS, 20);
  // A leader at z 0 would hold the camera at -kDistance, so a greater z means that it moved on
  // with the crowd.
  EXPECT_GT(camera->transform().position().z, -tc::CameraController::kDistance) << "the camera followed";
}

TEST_F(CombatTemplates, TheFinalRunGoesThroughTheOpeningCastleIntoTheTower) {
  engine::World& world = scene.world;
  GameFlow::gameState = tc::GameState::GAME;
  int requests = 0;
  // The comparison adds 1 for a three-star request and 0 for any other, so a request with a
  // different rating fails the test too.
  GameFlow::setLevelCompleteDelegate.Subscribe([&](int stars) { requests += stars == 3; });
  tc::SoldiersParent& crowd = scene.Crowd({scene.Standing(-1.0f, 0), scene.Standing(0.5f, 0), scene.Standing(1.2f, -0.5f)});
  world.Instantiate(tc::kCastleTemplate, {{0, 0, 2}});
  tc::Tower& tower = *world.Instantiate(tc::kTowerTemplate, {{0, 0, 5}}).GetComponent<tc::Tower>();
  tc::LevelEvents::onLevelInstantiated.Raise();
  scene.Frames(1);
  tc::LevelEvents::onLevelComplete.Raise();

  RunUntil([&] { return crowd.transform().childCount() == 0; }, 5.0f);
  EXPECT_EQ(crowd.transform().childCount(), 0) << "every soldier reached the tower";
  // Each of the three soldiers uses up one cylinder, which moves the index from 0 to 3.
  EXPECT_EQ(tower.currentCylinderIndex, 3);
  // Nobody is left to reach the other seven cylinders, so the request can come only from the
  // tower's wait running out, and 2.5 s has to be enough for that.
  RunUntil([&] { return requests > 0; }, 2.5f);
  EXPECT_EQ(requests, 1) << "three of ten cylinders: the idle timer completes the level";
  EXPECT_TRUE(tower.confettiParticles->isPlaying());
}

TEST_F(CombatTemplates, TheCameraFramesTheLeaderNearTheScreenCentre) {
  scene.Crowd({scene.Standing(0, 10)});
  tc::LevelEvents::onLevelInstantiated.Raise();
  // 120 frames are 2.4 s, which gives the camera time to close in on a leader that starts at z 10
  // and keeps running.
  scene.Frames(120);
  const engine::Camera& main = *engine::Camera::Main(scene.world);
  const glm::vec3 seen = main.WorldToScreenPoint(scene.world.Find("Soldier")->transform().position());
  // Dividing by the pixel size gives a fraction of the screen with 0.5 at the centre. The leader
  // may lie between 0.45 and 0.55 across, but between 0.3 and 0.7 up.
  EXPECT_NEAR(seen.x / static_cast<float>(main.pixelWidth()), 0.5f, 0.05f);
  EXPECT_NEAR(seen.y / static_cast<float>(main.pixelHeight()), 0.5f, 0.2f);
  // A positive depth means the soldier is in front of the camera; the two fractions alone would
  // not show that.
  EXPECT_GT(seen.z, 0.0f);
}

TEST_F(CombatTemplates, TheSoundsAnswerTheGameplayEvents) {
  // The pulse count is static, so it is reset here and again at the end to keep it from leaking
  // between tests.
  engine::Haptics::Reset();
  auto& sounds = *scene.world.Instantiate(tc::kSoundsTemplate).GetComponent<tc::SoundsManager>();
  tc::CrowdEvents::towerBonus.RaiseEvent();
  tc::CrowdEvents::towerBonus.RaiseEvent();
  EXPECT_FLOAT_EQ(sounds.towerBonusSound->pitch(), 1.05f);
  // Tower bonuses change the pitch but must not cause a pulse.
  EXPECT_EQ(engine::Haptics::pulseCount(), 0);
  tc::CrowdEvents::soldierAdded.RaiseEvent();
  EXPECT_TRUE(sounds.soldierAddedSound->isPlaying());
  tc::CrowdEvents::enemyAttack.RaiseEvent();
  tc::CrowdEvents::soldierAttack.RaiseEvent();
  // Two attacks may leave one or two sword sources playing, so the test counts them instead of
  // expecting a fixed number.
  int strikes = 0;
  for (const auto& strike : sounds.swordAttackSound) strikes += strike->isPlaying() ? 1 : 0;
  EXPECT_GE(strikes, 1);
  // One pulse belongs to the added soldier and one to each strike that sounds: two pulses for one
  // strike, three for two.
  EXPECT_EQ(engine::Haptics::pulseCount(), 1 + strikes);
  engine::Haptics::Reset();
}

}  // namespace
