#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "crowd/game_event.h"
#include "crowd/game_event_listener.h"
#include "crowd/tower.h"
#include "flow/core/game_flow.h"
#include "flow/ui_manager.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace {

using tc::GameState;
using tc::GameFlow;
using tc::UIManager;

class TowerTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The handlers subscribed below capture this fixture, and the delegate is static. Resetting on
  // both sides keeps a handler from being called after its fixture is gone.
  TowerTest() { UIManager::ResetStatics(); }
  ~TowerTest() override { UIManager::ResetStatics(); }

  // A tower with the given number of cylinders, a counted bonus event and counted requests.
  void Build(int cylinders) {
    Assemble(cylinders);
    GameFlow::gameState = GameState::GAME;
    GameFlow::setLevelCompleteDelegate.Subscribe([this](int stars) { requests.push_back(stars); });
    world.Step(kFrame);  // the tower's set-up
  }
  void Assemble(int cylinders) {
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject("Tower");
    engine::GameObject& parent = world.CreateObject("Cylinders", &root);
    // Each cylinder gets a material of its own. With a shared one, colouring the last cylinder
    // would recolour them all.
    for (int i = 0; i < cylinders; ++i)
      world.CreateObject("Cylinder", &parent).AddComponent<engine::MeshRenderer>().material =
          std::make_shared<engine::Material>();
    confetti = &world.CreateObject("Confetti", &root).AddComponent<engine::ParticleSystem>();
    tower = &root.AddComponent<tc::Tower>();
    tower->cylindersParent = parent.ref();
    tower->confettiParticles = confetti;
    tower->towerBonusEvent = &bonusEvent;
    // Counts bonuses through a real listener, so the count proves that the event was raised and
    // delivered.
    auto& listener = world.CreateObject("Bonus listener").AddComponent<tc::GameEventListener>();
    listener.gameEvent = &bonusEvent;
    listener.response.AddListener([this](const tc::GameEventArgs*) { ++bonuses; });
  }
  // Answers the request by leaving the game state, as the screens do.
  void AnswerRequestsLikeTheScreens() {
    // Subscribed after the counting handler from Build, so the request is recorded as well as
    // answered.
    GameFlow::setLevelCompleteDelegate.Subscribe([](int) { GameFlow::gameState = GameState::LEVELCOMPLETE; });
  }
  engine::GameObject& cylinder(int i) const {
    return tower->cylindersParent->transform().GetChild(i).gameObject();
  }
  // A cylinder counts as lit when its object is active. The order is that of the children, from
  // the first cylinder on.
  std::vector<bool> lit() const {
    std::vector<bool> result;
    for (int i = 0; i < tower->cylindersParent->transform().childCount(); ++i)
      result.push_back(cylinder(i).activeSelf());
    return result;
  }
  void RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame instead of cutting down: 0.5 s becomes 30
    // frames and 1.4 s becomes 84.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) world.Step(kFrame);
  }

  // The event outlives the world, whose listeners leave it as they go.
  tc::GameEvent bonusEvent;
  engine::World world;
  tc::Tower* tower = nullptr;
  engine::ParticleSystem* confetti = nullptr;
  int bonuses = 0;
  std::vector<int> requests;
};

TEST_F(TowerTest, CylindersLightWarmYellowAndStartDark) {
  Build(4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(cylinder(i).GetComponent<engine::MeshRenderer>()->material->color, glm::vec4(1.0f, 0xD8 / 255.0f, 0x4A / 255.0f, 1.0f))
        << "cylinder " << i;
  EXPECT_THAT(lit(), testing::Each(false));
}

// Ten cylinders and four arrivals leave six dark, so the timer alone can complete the level. The
// loop already runs 0.5 s after the fourth arrival, which makes the later checks fall at 1.9 s and
// 2.1 s. Each arrival must restart the timer, or the two seconds counted from the first one would
// end during the loop.
TEST_F(TowerTest, FourArrivalsLightFourCylindersAndTheTimerCompletesTwoSecondsAfterTheLast) {
  Build(10);
  for (int arrival = 0; arrival < 4; ++arrival) {
    tower->IncreaseTower();
    RunSeconds(0.5f);
  }
  EXPECT_THAT(lit(), testing::ElementsAre(true, true, true, true, false, false, false, false, false, false));
  EXPECT_EQ(bonuses, 4);
  RunSeconds(1.4f);  // 1.9 s after the fourth arrival
  EXPECT_TRUE(requests.empty());
  RunSeconds(0.2f);
  EXPECT_THAT(requests, testing::ElementsAre(3));
  EXPECT_TRUE(confetti->isPlaying());
  EXPECT_FALSE(tower->timerEnabled);
  // The timer is off after it fires, so further time brings no second request.
  RunSeconds(3.0f);
  EXPECT_EQ(requests.size(), 1u);
}

// The third arrival lights the last cylinder and asks for completion, and the answering handler
// leaves GAME at once. Arrivals four and five then find another state and add no bonus, request or
// confetti.
TEST_F(TowerTest, TheLastCylinderCompletesAtOnceAndLaterArrivalsChangeNothing) {
  Build(3);
  AnswerRequestsLikeTheScreens();
  for (int arrival = 0; arrival < 5; ++arrival) tower->IncreaseTower();
  EXPECT_THAT(requests, testing::ElementsAre(3));
  EXPECT_THAT(lit(), testing::ElementsAre(true, true, true));
  EXPECT_EQ(bonuses, 3);
  EXPECT_EQ(confetti->playCount(), 1);
}

// With the state left at GAME, arrivals two, three and four each ask for completion. The three 3s
// are star counts, one per request.
TEST_F(TowerTest, ArrivalsPastTheLastCylinderWithoutAnAnsweringScreenLightNothingMore) {
  Build(2);
  for (int arrival = 0; arrival < 4; ++arrival) tower->IncreaseTower();
  EXPECT_THAT(lit(), testing::ElementsAre(true, true));
  EXPECT_THAT(requests, testing::ElementsAre(3, 3, 3));
}

TEST_F(TowerTest, OutsideTheGameStateAnArrivalLightsNothing) {
  for (GameState state : {GameState::MENU, GameState::LEVELCOMPLETE, GameState::GAMEOVER, GameState::SHOP}) {
    Build(3);
    GameFlow::gameState = state;
    tower->IncreaseTower();
    // Longer than the two-second timer, so a timer started by mistake would have fired by now.
    RunSeconds(2.5f);
    EXPECT_THAT(lit(), testing::Each(false)) << static_cast<int>(state);
    EXPECT_EQ(bonuses, 0);
    EXPECT_TRUE(requests.empty());
    // Build subscribes another counting handler in each round, so the old one is dropped here and
    // the old tower removed before the next round.
    UIManager::ResetStatics();
    world.Destroy(tower->gameObject());
    world.Step(kFrame);
  }
}

}  // namespace
