// The same crowd with Bullet used plainly, as the anchor to beat: its default collision set-up,
// one quantized BVH wall mesh per grid, and per soldier and frame one contactTest sphere and two
// rayTests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "arena_layout.h"
#include "crowd_rules.h"

namespace {

// A bit above all the arena's layers, used only by queries. Bullet's filter needs a match in both
// directions, so whatever a query should find must also accept this group in its own mask.
constexpr int kQueryGroup = 1 << 20;

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Collects the positions of every object a contact test reports.
struct Neighbours : btCollisionWorld::ContactResultCallback {
  std::vector<glm::vec3> found;
  // Bullet calls this for each contact point, so one object may be listed more than once. Nearest
  // only looks for the smallest distance, so duplicates do not change its answer.
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* other, int, int) override {
    found.push_back(Glm(other->getCollisionObject()->getWorldTransform().getOrigin()));
    return 0;
  }
};

// The body is owned by the arena's object list, so an Agent can be copied without affecting its
// lifetime.
struct Agent {
  btRigidBody* body;
  crowd::Runner runner;
  crowd::Dice dice;
};

// The crowd scene on a bare Bullet world. Bullet stores plain pointers to shapes, mesh data and
// objects, so this struct owns them all, and the order of the members matters: later ones are
// destroyed first, so shapes go before the index arrays they read, and those before the meshes.
struct PlainArena {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> arrays;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<Agent> soldiers, enemies;
  btSphereShape detection{crowd::kDetectionRadius};
  // Never added to the world; Nearby moves this one object to each agent in turn and tests it from
  // there.
  btCollisionObject probe;

  PlainArena(int soldierCount, int enemyCount) {
    probe.setCollisionShape(&detection);
    auto& floorShape = shapes.emplace_back(std::make_unique<btBoxShape>(
        btVector3(arena::kGridsX * arena::kGridSide / 2, 0.25f, arena::kGridsZ * arena::kGridSide / 2)));
    AddStatic(*floorShape, {0, arena::kFloorTop - 0.25f, arena::kGridsZ * arena::kGridSide / 2}, arena::kFloorLayer);
    for (int gx = 0; gx < arena::kGridsX; ++gx) {
      for (int gz = 0; gz < arena::kGridsZ; ++gz) {
        // The index array does not copy the mesh but points into its vectors, so a mesh must not
        // be resized afterwards. Taking the address of the first vertex needs a non-empty mesh,
        // which each grid has: even in the middle column the ground with |x| between 6 and 8 stays
        // solid.
        auto& mesh = meshes.emplace_back(arena::WallMesh(gx, gz));
        auto& array = arrays.emplace_back(std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->triangles.size() / 3), reinterpret_cast<int*>(mesh->triangles.data()), 3 * sizeof(int),
            static_cast<int>(mesh->vertices.size()), &mesh->vertices[0].x, sizeof(glm::vec3)));
        auto& shape = shapes.emplace_back(std::make_unique<btBvhTriangleMeshShape>(array.get(), true));
        AddStatic(*shape, arena::GridCentre(gx, gz), arena::kTerrainLayer);
      }
    }
    // Bullet's capsule height counts only the part between the two cap centres, so the caps are
    // taken off: 0.6 - 2 × 0.15 = 0.3 for a soldier and 0.8 - 2 × 0.2 = 0.4 for an enemy.
    soldierCapsule = std::make_unique<btCapsuleShape>(arena::kSoldierRadius, arena::kSoldierHeight - 2 * arena::kSoldierRadius);
    enemyCapsule = std::make_unique<btCapsuleShape>(arena::kEnemyRadius, arena::kEnemyHeight - 2 * arena::kEnemyRadius);
    std::uint32_t k = 0;
    for (const glm::vec3 at : arena::SoldierStarts(soldierCount)) {
      // Seeds count up from 1 and the first roll sets the steering, as in the engine's arena, so
      // both crowds begin with the same dice.
      Agent agent{AddBody(*soldierCapsule, at, arena::kSoldierLayer), {}, {++k}};
      agent.runner.steering = agent.dice.Next(1, 2);
      soldiers.push_back(agent);
    }
    for (const glm::vec3 at : arena::EnemyStarts(enemyCount))
      enemies.push_back({AddBody(*enemyCapsule, at, arena::kEnemyLayer), {}, {1}});
  }
  ~PlainArena() {
    // The objects are destroyed before the world, which would otherwise keep dangling pointers to
    // them. Going from the back keeps the remaining indices valid while the array shrinks.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }

  void AddStatic(btCollisionShape& shape, glm::vec3 at, int layer) {
    auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
    object->setCollisionShape(&shape);
    object->getWorldTransform().setOrigin(Bt(at));
    // Ground meets bodies and queries, not other ground.
    world.addCollisionObject(object.get(), 1 << layer, (1 << arena::kSoldierLayer) | (1 << arena::kEnemyLayer) | kQueryGroup);
  }
  // Makes a body of mass 1, hands its ownership to the object list and returns a plain pointer for
  // the Agent.
  btRigidBody* AddBody(btCollisionShape& shape, glm::vec3 at, int layer) {
    btVector3 inertia;
    shape.calculateLocalInertia(1, inertia);
    // With no motion state, positions are read straight from the body's world transform, which
    // changes only when a fixed step runs.
    auto body = std::make_unique<btRigidBody>(1, nullptr, &shape, inertia);
    body->getWorldTransform().setOrigin(Bt(at));
    // A zero angular factor stops contacts from turning the capsule, so it stays upright.
    body->setAngularFactor(0);
    // Setting a velocity does not wake a sleeping Bullet body, so one that had fallen asleep would
    // ignore its agent's decisions.
    body->setActivationState(DISABLE_DEACTIVATION);
    btRigidBody* raw = body.get();
    // The mask of -1 accepts every group, the query group included, so bodies can be found by
    // Nearby.
    world.addRigidBody(raw, 1 << layer, -1);
    objects.push_back(std::move(body));
    return raw;
  }

  std::vector<glm::vec3> Nearby(glm::vec3 at, int layer) {
    probe.getWorldTransform().setOrigin(Bt(at));
    Neighbours neighbours;
    neighbours.m_collisionFilterGroup = kQueryGroup;
    neighbours.m_collisionFilterMask = 1 << layer;
    world.contactTest(&probe, neighbours);
    return neighbours.found;
  }
  // The length is a true distance only for a unit direction, which both callers' directions are.
  bool Blocked(glm::vec3 from, glm::vec3 direction, float length) {
    btCollisionWorld::ClosestRayResultCallback ray(Bt(from), Bt(from + direction * length));
    ray.m_collisionFilterGroup = kQueryGroup;
    ray.m_collisionFilterMask = 1 << arena::kTerrainLayer;
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit();
  }
  // The result points into the given vector and is valid only as long as that vector lives, so
  // Frame keeps it in a local. Null means that nothing was found at a distance above zero.
  static const glm::vec3* Nearest(const std::vector<glm::vec3>& found, glm::vec3 at) {
    const glm::vec3* best = nullptr;
    float bestDistance = 50000.0f;
    for (const glm::vec3& p : found) {
      const float d = glm::length(p - at);
      if (d > 0.0f && d < bestDistance) {
        bestDistance = d;
        best = &p;
      }
    }
    return best;
  }

  // All decisions are made before the step. Writing velocities moves nobody, so the enemies,
  // handled second, still see the soldiers where they stood at the start of the frame.
  void Frame(float dt) {
    for (Agent& s : soldiers) {
      const glm::vec3 at = Glm(s.body->getWorldTransform().getOrigin());
      const auto found = Nearby(at, arena::kEnemyLayer);
      glm::vec3 velocity = Glm(s.body->getLinearVelocity());
      if (const glm::vec3* target = Nearest(found, at)) {
        velocity = crowd::Chase(velocity, at, *target, crowd::kSoldierSpeed);
      } else {
        const glm::vec3 from = at - glm::vec3(0, 0.2f, 0);
        const bool heading = Blocked(from, crowd::Heading(s.runner.lookAngle), s.dice.Next(0.5f, 1));
        const bool straight = Blocked(from, {0, 0, 1}, crowd::kStraightProbe);
        velocity = s.runner.Run(velocity, heading, straight, dt);
      }
      s.body->setLinearVelocity(Bt(velocity));
    }
    for (Agent& e : enemies) {
      const glm::vec3 at = Glm(e.body->getWorldTransform().getOrigin());
      const auto found = Nearby(at, arena::kSoldierLayer);
      if (const glm::vec3* target = Nearest(found, at))
        e.body->setLinearVelocity(Bt(crowd::Chase(Glm(e.body->getLinearVelocity()), at, *target, crowd::kEnemySpeed)));
    }
    // Bullet saves up frame time and runs at most one step of 0.02 per call. At 1/60 the first
    // call only stores 0.0167; the second reaches 0.0333, runs a step and keeps 0.0133. Over six
    // frames, or 0.1 seconds, that makes about five steps, so some frames cost much less than
    // others.
    world.stepSimulation(dt, 1, kFixedStep);
  }

  static constexpr float kFixedStep = 0.02f;
  std::unique_ptr<btCapsuleShape> soldierCapsule, enemyCapsule;
};

// Uses the same head counts, warm-up and frame count as the engine's crowd benchmark, so that the
// two tables can be compared row by row.
void BM_PlainBulletCrowdFrame(benchmark::State& state) {
  PlainArena scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(0) / 10));
  for (int frame = 0; frame < 60; ++frame) scene.Frame(1.0f / 60);
  for (auto _ : state) scene.Frame(1.0f / 60);
  // The number of contact manifolds alive after the last frame, a measure of how crowded the
  // bodies ended up.
  state.counters["manifolds"] = scene.dispatcher.getNumManifolds();
  float lowest = 0, farthest = 0;
  for (const Agent& s : scene.soldiers) {
    lowest = std::min(lowest, s.body->getWorldTransform().getOrigin().y());
    farthest = std::max(farthest, s.body->getWorldTransform().getOrigin().z());
  }
  state.counters["lowest"] = lowest;
  state.counters["farthest"] = farthest;
}
BENCHMARK(BM_PlainBulletCrowdFrame)->Arg(100)->Arg(1000)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

}  // namespace
