#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "crowd/camera_controller.h"
#include "crowd/camera_shake.h"
#include "crowd/soldiers_parent.h"
#include "crowd/tower.h"
#include "flow/core/level_events.h"
#include "flow/ui_manager.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"

namespace {

using tc::CameraController;
using tc::CameraState;

class CameraControllerTest : public testing::Test {
 protected:
  CameraControllerTest() { tc::UIManager::ResetStatics(); }
  ~CameraControllerTest() override { tc::UIManager::ResetStatics(); }

  // The camera at the authored x and y, with z as given.
  void AddCamera(float z, float moveSpeed) {
    engine::Assembly assembly(world);
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.transform().SetPosition({2.0f, 10.0f, z});
    controller = &camera.AddComponent<CameraController>();
    controller->moveSpeed = moveSpeed;
  }
  // The crowd root with soldiers at the given z, announced as a spawned level.
  void SpawnCrowd(std::initializer_list<float> soldierZs) {
    {
      engine::Assembly assembly(world);
      engine::GameObject& root = world.CreateObject("Soldiers Parent");
      root.AddComponent<tc::SoldiersParent>();
      for (float z : soldierZs) world.CreateObject("Soldier", &root).transform().SetPosition({-1.0f, 0.0f, z});
      crowd = &root;
    }
    // Raised after the assembly scope above has closed, so listeners find the root with its
    // soldiers already in place.
    tc::LevelEvents::onLevelInstantiated.Raise();
  }
  void AddTower(float z) {
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject("Tower");
    root.transform().SetPosition({0.0f, 0.0f, z});
    auto& tower = root.AddComponent<tc::Tower>();
    tower.cylindersParent = world.CreateObject("Cylinders", &root).ref();
    tower.confettiParticles = &world.CreateObject("Confetti", &root).AddComponent<engine::ParticleSystem>();
  }
  // Advances exactly one frame, so consecutive calls in a test read consecutive camera positions.
  float StepZ() {
    world.Step(1.0f / 60.0f);
    return position().z;
  }
  glm::vec3 position() const { return controller->transform().position(); }

  engine::World world;
  CameraController* controller = nullptr;
  engine::GameObject* crowd = nullptr;
};

TEST_F(CameraControllerTest, FollowingCoversItsShareOfTheGapEveryFrame) {
  AddCamera(0.0f, 0.1f);
  SpawnCrowd({20.0f});  // 15 units from where the camera wants to be
  // The goal is 20 - 5 = 15. The first frame covers 10% of 15, which is 1.5; the second covers 10%
  // of the remaining 13.5, which is 1.35, and reaches 2.85.
  EXPECT_NEAR(StepZ(), 1.5f, 1e-5f);
  EXPECT_NEAR(StepZ(), 2.85f, 1e-5f);
  EXPECT_EQ(position().x, 2.0f);
  EXPECT_EQ(position().y, 10.0f);
}

TEST_F(CameraControllerTest, ARateOfOneOrMoreSitsFiveUnitsBehindTheLeader) {
  // A rate of 3 must act like a rate of 1 and not overshoot. The leader is the soldier with the
  // greatest z, here 7, which gives 2.
  for (float moveSpeed : {1.0f, 3.0f}) {
    AddCamera(-20.0f, moveSpeed);
    SpawnCrowd({3.0f, 7.0f, -2.0f});
    EXPECT_FLOAT_EQ(StepZ(), 2.0f) << moveSpeed;
    // Another soldier takes the lead at 12.5, so the goal becomes 7.5. This fails if the first
    // leader is remembered instead of being looked up again.
    crowd->transform().GetChild(0).SetPosition({0.0f, 0.0f, 12.5f});
    EXPECT_FLOAT_EQ(StepZ(), 7.5f) << moveSpeed;
    // Both objects are cleared and a frame is run, so the next rate starts without the old
    // controller or crowd.
    world.Destroy(controller->gameObject());
    world.Destroy(*crowd);
    world.Step(1.0f / 60.0f);
  }
}

TEST_F(CameraControllerTest, WithoutALeaderTheCameraStays) {
  AddCamera(4.0f, 0.5f);
  EXPECT_EQ(StepZ(), 4.0f) << "no crowd spawned yet";
  SpawnCrowd({-5.0f, -9.0f});
  EXPECT_EQ(StepZ(), 4.0f) << "a soldier at z -5 or behind never leads";
  for (engine::Transform* soldier : crowd->transform().children()) world.Destroy(soldier->gameObject());
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(StepZ(), 4.0f) << "game over: no soldier left";
}

TEST_F(CameraControllerTest, AfterTheWinItGlidesToTheTowerAtHalfTheRate) {
  AddCamera(0.0f, 0.1f);
  SpawnCrowd({5.0f});
  // A tower at z 45 puts the goal at 40, again five units short, and half of the 0.1 rate gives
  // 0.05 per frame.
  AddTower(45.0f);
  tc::LevelEvents::onLevelComplete.Raise();
  EXPECT_EQ(controller->cameraState, CameraState::LookingAtTower);
  crowd->transform().GetChild(0).SetPosition({0.0f, 0.0f, 100.0f});  // the crowd no longer matters
  EXPECT_NEAR(StepZ(), 2.0f, 1e-5f);  // 5% of 40
  EXPECT_NEAR(StepZ(), 3.9f, 1e-5f);  // 5% of 38
}

TEST_F(CameraControllerTest, LookingAtTowerWithoutATowerStays) {
  AddCamera(1.0f, 0.1f);
  SpawnCrowd({30.0f});
  // After the win the crowd is no longer followed. Otherwise the soldier at z 30 would pull the
  // camera towards 25, to 3.4 in the first frame.
  tc::LevelEvents::onLevelComplete.Raise();
  EXPECT_EQ(StepZ(), 1.0f);
  EXPECT_EQ(StepZ(), 1.0f);
}

TEST_F(CameraControllerTest, ADestroyedControllerLeavesBothEvents) {
  AddCamera(0.0f, 0.1f);
  // The controller is the one subscriber to each event here, so a count of 0 after its destruction
  // shows that it removed itself.
  EXPECT_EQ(tc::LevelEvents::onLevelComplete.size(), 1);
  EXPECT_EQ(tc::LevelEvents::onLevelInstantiated.size(), 1);
  world.Destroy(controller->gameObject());
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(tc::LevelEvents::onLevelComplete.size(), 0);
  EXPECT_EQ(tc::LevelEvents::onLevelInstantiated.size(), 0);
}

}  // namespace

namespace {

// A shake moves the camera across and up only, within its amplitude and fading, and leaves it
// exactly where the controller has it; the follow goes on underneath.
TEST_F(CameraControllerTest, AShakeStaysWithinItsAmplitudeAndEndsWhereTheCameraStands) {
  AddCamera(0.0f, 0.1f);
  auto& shake = controller->gameObject().AddComponent<tc::CameraShake>();
  shake.amplitude = 0.15f;
  shake.seconds = 0.2f;
  SpawnCrowd({20.0f});
  StepZ();
  tc::CameraShake::shakeRequest.Raise();
  float largest = 0.0f;
  float expectedZ = position().z;
  for (int frame = 0; frame < 20; ++frame) {
    expectedZ += (20.0f - 5.0f - expectedZ) * 0.1f;
    EXPECT_NEAR(StepZ(), expectedZ, 1e-4f) << "frame " << frame;
    const glm::vec2 offset(position().x - 2.0f, position().y - 10.0f);
    EXPECT_LE(glm::length(offset), 0.15f * std::sqrt(2.0f) + 1e-5f);
    largest = std::max(largest, glm::length(offset));
  }
  EXPECT_GT(largest, 0.05f);
  EXPECT_EQ(position().x, 2.0f);
  EXPECT_EQ(position().y, 10.0f);
}

}  // namespace
