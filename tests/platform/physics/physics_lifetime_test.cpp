/*
 * Checks that a simulation repeats bit for bit, and that a world copes with its physics leaving
 * first, outliving it or never being there. For the first, a helper builds a fresh scene, drives a
 * crowd into a wall and returns the final positions, so two runs can be compared. The other tests
 * wire the world by hand to control when the physics is attached.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "physics_scene.h"
#include "wall_mesh.h"

using glm::vec3;
using With = PhysicsScene::With;

namespace {

// A small crowd spawned on one spot runs into a wall band; returns every final position.
std::vector<vec3> RunCrowd() {
  PhysicsScene scene;
  scene.Box("floor", {0, -1, 0}, {40, 1, 40});
  scene.Object("walls", {0, 0, 0}).AddComponent<engine::MeshCollider>().SetMesh(StraightWall({-6, 0, 4}, {6, 0, 4}));
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 30; ++i) {
    // Thirty capsules overlap completely at the start, so contact solving alone decides who goes
    // where; any dependence on memory order would show here.
    auto& body = PhysicsScene::BodyOf(scene.Capsule("soldier", {0, -0.2f, 0}, 0.15f, 0.6f, 0, With::Body));
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    bodies.push_back(&body);
  }
  for (int step = 0; step < 150; ++step) {
    // Only z is driven; x and y keep what the contacts gave them, which lets the crowd spread
    // sideways. Unhindered, 150 steps of 0.02 at speed 2 would cover 6 units, well past the wall
    // at 4.
    for (auto* body : bodies) body->SetVelocity({body->velocity().x, body->velocity().y, 2});
    scene.Steps(1);
  }
  std::vector<vec3> positions;
  for (auto* body : bodies) positions.push_back(body->transform().position());
  return positions;
}

TEST(PhysicsLifetime, TheSameInputsGiveTheSameRunBitForBit) {
  const std::vector<vec3> first = RunCrowd();
  // Shift the heap so that nothing depends on where objects land in memory.
  std::vector<std::unique_ptr<char[]>> clutter;
  // The blocks grow from 1 to 3664 bytes and stay allocated during the second run.
  for (int i = 0; i < 100; ++i) clutter.push_back(std::make_unique<char[]>(37 * i + 1));
  const std::vector<vec3> second = RunCrowd();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats, for which 0 and -0 are equal.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(vec3)), 0);
  // The heap spread out and stopped at the wall.
  float spread = 0;
  for (const vec3& p : first) {
    spread = std::max(spread, std::abs(p.x));
    EXPECT_LT(p.z, 4 - 0.1f);
  }
  EXPECT_GT(spread, 0.5f);
}

TEST(PhysicsLifetime, EitherTheWorldOrThePhysicsMayGoFirst) {
  {
    auto physics = std::make_unique<engine::PhysicsWorld>();
    engine::World world;
    world.SetPhysics(physics.get());
    world.CreateObject("ball").AddComponent<engine::Rigidbody>();
    world.Find("ball")->AddComponent<engine::SphereCollider>();
    world.Step(0.02f);
    // The world was given a plain pointer, so it is detached before the physics is destroyed; the
    // next step then runs without physics.
    world.SetPhysics(nullptr);
    physics.reset();
    world.Step(0.02f);
  }
  {
    engine::PhysicsWorld physics;
    auto world = std::make_unique<engine::World>();
    world->SetPhysics(&physics);
    world->CreateObject("ball").AddComponent<engine::SphereCollider>();
    // Here the world goes first, and its collider must sign off from the physics that lives on.
    world.reset();
    EXPECT_EQ(physics.colliderCount(), 0);
    EXPECT_EQ(physics.bulletObjectCount(), 0);
  }
}

TEST(PhysicsLifetime, QueriesNeedAnInstalledPhysics) {
  engine::World world;
  EXPECT_EQ(engine::PhysicsWorld::Find(world), nullptr);
  EXPECT_THROW(engine::PhysicsWorld::Of(world), std::logic_error);
  // Without physics a body keeps its settings and velocity.
  auto& body = world.CreateObject("ball").AddComponent<engine::Rigidbody>();
  body.SetVelocity({1, 0, 0});
  EXPECT_EQ(body.velocity(), vec3(1, 0, 0));
}

}  // namespace
