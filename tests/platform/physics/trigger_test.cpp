#include <gtest/gtest.h>

#include "physics_scene.h"

using glm::vec3;
using With = PhysicsScene::With;

namespace {

// Writes down every trigger entry its object sees.
struct TriggerLog : engine::Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(engine::GameObject& other) override {
    log->push_back(gameObject().name() + "<" + other.name() + "@" + std::to_string(world().time().frameCount));
  }
};

struct TriggerScene : PhysicsScene {
  std::vector<std::string> log;
  engine::Rigidbody& Runner(const std::string& name, vec3 at, vec3 velocity) {
    auto& sphere = Sphere(name, at, 0.5f, 0, With::Body);
    sphere.gameObject().AddComponent<TriggerLog>().log = &log;
    auto& body = BodyOf(sphere);
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    return body;
  }
  engine::BoxCollider& Gate(const std::string& name, vec3 at) {
    auto& box = Box(name, at, {4, 4, 1});
    box.SetTrigger(true);
    box.gameObject().AddComponent<TriggerLog>().log = &log;
    return box;
  }
};

TEST(Triggers, EntryIsReportedOnceToBothSidesWhenTheShapesReallyMeet) {
  TriggerScene scene;
  scene.Gate("gate", {0, 0, 5});
  // 0.5 units per step: the sphere's front reaches the gate's face (z = 4.5) in step 8.
  auto& runner = scene.Runner("runner", {0, 0, 0}, {0, 0, 25});
  // Passes the gate's corner: its bounds meet the gate's, its surface never does.
  scene.Runner("grazer", {2.45f, 2.45f, 0}, {0, 0, 25});
  scene.Steps(20);
  EXPECT_EQ(scene.log, (std::vector<std::string>{"gate<runner@8", "runner<gate@8"}));
  // It passed through: a trigger does not push back.
  EXPECT_GT(runner.transform().position().z, 9);
  // Coming back in is a new entry.
  scene.log.clear();
  runner.SetVelocity({0, 0, -25});
  scene.Steps(20);
  EXPECT_EQ(scene.log.size(), 2u);
}

TEST(Triggers, SimultaneousEntriesComeInEnablingOrderAndDisabledTriggersStaySilent) {
  TriggerScene scene;
  scene.Gate("gate", {0, 0, 2});
  scene.Gate("closed", {20, 0, 2}).SetEnabled(false);
  // 0.2 units per step: the fronts reach the gate's face (z = 1.5) in step 5.
  scene.Runner("b", {1, 0, 0}, {0, 0, 10});
  scene.Runner("a", {-1, 0, 0}, {0, 0, 10});
  scene.Runner("c", {20, 0, 0}, {0, 0, 10});
  scene.Steps(10);
  EXPECT_EQ(scene.log, (std::vector<std::string>{"gate<b@5", "b<gate@5", "gate<a@5", "a<gate@5"}));
}

// A gate that lets one body through and then closes, as a used-up subtractor does.
struct OneShotGate : engine::Component {
  void OnTriggerEnter(engine::GameObject&) override { gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false); }
};

TEST(Triggers, AShapeDisabledByAnEarlierEntryOfTheSameStepReportsNoMore) {
  TriggerScene scene;
  scene.Gate("gate", {0, 0, 2}).gameObject().AddComponent<OneShotGate>();
  scene.Runner("first", {1, 0, 0}, {0, 0, 10});
  scene.Runner("second", {-1, 0, 0}, {0, 0, 10});
  scene.Steps(10);
  EXPECT_EQ(scene.log, (std::vector<std::string>{"gate<first@5", "first<gate@5"}));
}

TEST(Triggers, ABodyStartingInsideEntersInTheFirstStep) {
  TriggerScene scene;
  scene.Gate("tower", {0, 0, 0});
  auto& sitter = scene.Runner("sitter", {0, 0, 0}, {0, 0, 0});
  scene.Steps(3);
  EXPECT_EQ(scene.log, (std::vector<std::string>{"tower<sitter@1", "sitter<tower@1"}));
  // Destroying the body in its entry leaves nothing behind.
  scene.world.Destroy(sitter.gameObject());
  scene.Steps(1);
  EXPECT_EQ(scene.physics.colliderCount(), 1);
  EXPECT_EQ(scene.physics.bulletObjectCount(), 1);
}

}  // namespace
