/*
 * Measures the engine's physics under a crowd: whole frames, then single sphere queries and rays
 * in the same arena. EngineArena builds the floor, the walls and the bodies, and gives each body a
 * component that senses its surroundings and writes a velocity on every world step. The decisions
 * themselves come from the shared crowd rules, so the components only gather query results and
 * pass them on. Each benchmark lets the scene advance before timing starts.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "arena_layout.h"
#include "crowd_rules.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using engine::LayerBit;

// A soldier's sensing as the game does it: the enemies within reach, else two wall probes.
class BenchSoldier : public engine::Component {
 public:
  crowd::Runner runner;
  crowd::Dice dice{1};

  // The body is looked up once here, since Update needs it on every frame.
  void Start() override { body_ = gameObject().GetComponent<engine::Rigidbody>(); }
  void Update() override {
    auto& physics = engine::PhysicsWorld::Of(world());
    const glm::vec3 at = transform().position();
    physics.OverlapSphere(at, crowd::kDetectionRadius, LayerBit(arena::kEnemyLayer), nearby_);
    glm::vec3 velocity = body_->velocity();
    if (const engine::Transform* target = Nearest(at)) {
      velocity = crowd::Chase(velocity, at, target->position(), crowd::kSoldierSpeed);
    } else {
      // The probes start 0.2 below the body's centre. A soldier standing on the floor has its
      // centre at y = -0.2, so they run at y = -0.4, within the wall band from 0 down to -0.5.
      const glm::vec3 probe = at - glm::vec3(0, 0.2f, 0);
      const auto mask = LayerBit(arena::kTerrainLayer);
      // The die is rolled only on frames without a target, so a soldier's sequence of probe
      // lengths depends on when it met enemies.
      const bool heading = physics.Raycast(probe, crowd::Heading(runner.lookAngle), dice.Next(0.5f, 1), mask).has_value();
      // This ray is cast even when the heading is clear and Run ignores its result, which keeps
      // the work at two rays for each free-running soldier.
      const bool straight = physics.Raycast(probe, {0, 0, 1}, crowd::kStraightProbe, mask).has_value();
      velocity = runner.Run(velocity, heading, straight, world().time().deltaTime);
    }
    body_->SetVelocity(velocity);
  }

 private:
  // Returns null when nothing is in reach, which is what sends Update to the wall probes. On equal
  // distances the first collider wins.
  const engine::Transform* Nearest(glm::vec3 at) const {
    const engine::Transform* best = nullptr;
    float bestDistance = 50000.0f;
    for (const auto& collider : nearby_) {
      const float d = glm::length(collider->transform().position() - at);
      if (d < bestDistance) {
        bestDistance = d;
        best = &collider->transform();
      }
    }
    return best;
  }
  engine::Ref<engine::Rigidbody> body_;
  std::vector<engine::Ref<engine::Collider>> nearby_;
};

// An enemy looks for the nearest soldier every frame and runs at it.
class BenchEnemy : public engine::Component {
 public:
  void Start() override { body_ = gameObject().GetComponent<engine::Rigidbody>(); }
  void Update() override {
    const glm::vec3 at = transform().position();
    engine::PhysicsWorld::Of(world()).OverlapSphere(at, crowd::kDetectionRadius, LayerBit(arena::kSoldierLayer), nearby_);
    float bestDistance = 50000.0f;
    glm::vec3 velocity = body_->velocity();
    // The start value is the enemy's own position; Chase returns the velocity unchanged for a
    // target at zero distance.
    glm::vec3 target = at;
    for (const auto& collider : nearby_) {
      const float d = glm::length(collider->transform().position() - at);
      if (d < bestDistance) {
        bestDistance = d;
        target = collider->transform().position();
      }
    }
    // With no soldier in reach nothing is written, and the enemy's motion is left to the physics.
    if (!nearby_.empty()) body_->SetVelocity(crowd::Chase(velocity, at, target, crowd::kEnemySpeed));
  }

 private:
  engine::Ref<engine::Rigidbody> body_;
  std::vector<engine::Ref<engine::Collider>> nearby_;
};

// The arena with its crowd, in a world with the engine's physics.
struct EngineArena {
  // Declared before the world, which is given a pointer to it: members are destroyed in reverse
  // order, so the physics outlives the world.
  engine::PhysicsWorld physics;
  engine::World world;
  // Plain pointers to objects created in the world, kept for reading positions after the run; they
  // must not be used once an object is destroyed.
  std::vector<engine::GameObject*> soldiers;

  EngineArena(int soldierCount, int enemyCount) {
    world.SetPhysics(&physics);
    engine::GameObject& floor = world.CreateObject("floor");
    // The slab is 0.5 thick, so a centre 0.25 below kFloorTop puts its upper face at y = -0.5.
    floor.transform().SetPosition({0, arena::kFloorTop - 0.25f, arena::kGridsZ * arena::kGridSide / 2});
    floor.AddComponent<engine::BoxCollider>().SetSize({arena::kGridsX * arena::kGridSide, 0.5f, arena::kGridsZ * arena::kGridSide});
    for (int gx = 0; gx < arena::kGridsX; ++gx) {
      for (int gz = 0; gz < arena::kGridsZ; ++gz) {
        engine::GameObject& walls = world.CreateObject("walls");
        walls.SetLayer(arena::kTerrainLayer);
        walls.transform().SetPosition(arena::GridCentre(gx, gz));
        walls.AddComponent<engine::MeshCollider>().SetMesh(arena::WallMesh(gx, gz));
      }
    }
    int k = 0;
    for (const glm::vec3 at : arena::SoldierStarts(soldierCount)) {
      engine::GameObject& o = Body("soldier", at, arena::kSoldierLayer, arena::kSoldierRadius, arena::kSoldierHeight);
      soldiers.push_back(&o);
      auto& soldier = o.AddComponent<BenchSoldier>();
      // Seeds run 1, 2, 3 and so on, so that soldiers differ from each other but every run
      // repeats. Seed 1 gives a first roll of about 0.236, hence a steering of about 1.236 radians
      // per second.
      soldier.dice.state = static_cast<std::uint32_t>(++k);
      soldier.runner.steering = soldier.dice.Next(1, 2);
    }
    for (const glm::vec3 at : arena::EnemyStarts(enemyCount))
      Body("enemy", at, arena::kEnemyLayer, arena::kEnemyRadius, arena::kEnemyHeight).AddComponent<BenchEnemy>();
  }

  engine::GameObject& Body(const char* name, glm::vec3 at, int layer, float radius, float height) {
    engine::GameObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    // Without frozen rotation the capsules would tip over on contact instead of staying upright.
    o.AddComponent<engine::Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    return o;
  }
};

// One 60 Hz frame of the whole crowd: queries, velocity writes, the fixed steps that fall due.
void BM_CrowdFrame(benchmark::State& state) {
  // One enemy for every ten soldiers: 100 against 10, or 1000 against 100.
  EngineArena scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(0) / 10));
  for (int frame = 0; frame < 60; ++frame) scene.world.Step(1.0f / 60);
  for (auto _ : state) scene.world.Step(1.0f / 60);
  // Both extremes start at 0. A soldier on the floor has y near -0.2, so a value well below that
  // shows one that sank through.
  float lowest = 0, farthest = 0;
  for (const engine::GameObject* soldier : scene.soldiers) {
    lowest = std::min(lowest, soldier->transform().position().y);
    farthest = std::max(farthest, soldier->transform().position().z);
  }
  state.counters["lowest"] = lowest;
  state.counters["farthest"] = farthest;
}
// The iteration count is fixed because the cost changes as the crowd moves: 600 frames make each
// repetition cover the same ten simulated seconds. The minimum is added since single repetitions
// are not printed.
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(1000)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

// One sphere query on the enemies' layer from inside the crowd.
void BM_SoldierOverlapSphere(benchmark::State& state) {
  EngineArena scene(1000, 100);
  for (int frame = 0; frame < 120; ++frame) scene.world.Step(1.0f / 60);
  std::vector<engine::Ref<engine::Collider>> found;
  // The thousand soldiers start in 36 rows from z = 4 to 16.25 with centres at y = -0.2, so this
  // point lies among them.
  const glm::vec3 at(0, -0.2f, 12);
  for (auto _ : state) {
    // The mask selects the soldiers' layer, so the sphere gathers a dense neighbourhood.
    scene.physics.OverlapSphere(at, crowd::kDetectionRadius, LayerBit(arena::kSoldierLayer), found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_SoldierOverlapSphere);

// One short wall probe and one unlimited ray across the arena (the dig ray's kind).
void BM_Raycast(benchmark::State& state) {
  EngineArena scene(1000, 100);
  scene.world.Step(0.02f);
  const bool probe = state.range(0) == 0;
  // The probe meets the side wall at x = 6 after about 0.51 units, within its reach of 1. The long
  // ray comes down to y = 0 at x = 5, z = 40, between the side walls, so it passes through the
  // arena without hitting one.
  const glm::vec3 from = probe ? glm::vec3(5.5f, -0.4f, 20) : glm::vec3(0, 20, -10);
  const glm::vec3 direction = probe ? glm::vec3(1, 0, 0.2f) : glm::vec3(0.1f, -0.4f, 1);
  const float reach = probe ? 1.0f : engine::PhysicsWorld::kUnlimited;
  for (auto _ : state) benchmark::DoNotOptimize(scene.physics.Raycast(from, direction, reach, LayerBit(arena::kTerrainLayer)));
}
BENCHMARK(BM_Raycast)->ArgName("unlimited")->Arg(0)->Arg(1);

}  // namespace
