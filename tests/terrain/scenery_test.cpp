/*
 * Tests the planet, the sky and the sphere spawner inside small worlds that are stepped by hand.
 * The planet tests share a scene that wires the components together, and either call
 * GeneratePlanet directly to check exact geometry or step the world to check the per-frame rebuild
 * and the collision with a ball. The sky and spawner tests rely on steps alone, so their
 * expectations follow from the number and length of those steps.
 */
#include <cmath>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "terrain/planet.h"
#include "terrain/sky.h"
#include "terrain/sphere_spawner.h"

namespace {

// A planet with its rim collider and mesh holder, in a world with physics.
struct PlanetScene {
  // Declared before the world, which is given a pointer to it, so that it is destroyed after the
  // world.
  engine::PhysicsWorld physics;
  engine::World world;
  engine::EdgeCollider* edgeCollider = nullptr;
  engine::MeshFilter* meshFilter = nullptr;
  tc::Planet* planetComponent = nullptr;

  explicit PlanetScene(std::int32_t resolution, float noiseMagnitude = 0.0f) {
    world.SetPhysics(&physics);
    engine::Assembly assembly(world);
    engine::GameObject& object = world.CreateObject("Planet");
    edgeCollider = &object.AddComponent<engine::EdgeCollider>();
    meshFilter = &object.AddComponent<engine::MeshFilter>();
    planetComponent = &object.AddComponent<tc::Planet>();
    planetComponent->filter = meshFilter;
    planetComponent->resolution = resolution;
    planetComponent->radius = 3.0f;
    planetComponent->noiseMagnitude = noiseMagnitude;
  }
  engine::EdgeCollider& edge() { return *edgeCollider; }
  engine::MeshFilter& filter() { return *meshFilter; }
  tc::Planet& planet() { return *planetComponent; }
};

// Here t counts triangles, not indices. Half the length of the cross product is the area, which is
// zero when two corners coincide.
float TriangleArea(const engine::Mesh& mesh, size_t t) {
  const glm::vec3 a = mesh.vertices[mesh.triangles[3 * t]], b = mesh.vertices[mesh.triangles[3 * t + 1]],
                  c = mesh.vertices[mesh.triangles[3 * t + 2]];
  return 0.5f * glm::length(glm::cross(b - a, c - a));
}

TEST(Planet, FourPointsWithoutNoiseCloseATriangleOnTheCircle) {
  PlanetScene scene(4);
  scene.planet().GeneratePlanet();
  const std::vector<glm::vec2>& points = scene.edge().points();
  ASSERT_EQ(points.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // Four points span three steps of 120 degrees, so the last one falls on the first and closes
    // the rim.
    const float angle = 2.0f * std::numbers::pi_v<float> / 3.0f * static_cast<float>(i);
    EXPECT_NEAR(points[i].x, 3.0f * std::cos(angle), 1e-4f) << i;
    EXPECT_NEAR(points[i].y, 3.0f * std::sin(angle), 1e-4f) << i;
  }
  const engine::Mesh& mesh = *scene.filter().mesh;
  EXPECT_EQ(scene.planet().mesh().get(), &mesh);
  ASSERT_EQ(mesh.vertices.size(), 5u);
  EXPECT_EQ(mesh.vertices[0], glm::vec3(0.0f));
  ASSERT_EQ(mesh.triangles.size(), 12u);
  // Vertex 0 is the centre and the rim points are 1 to 4. The last triangle joins points 1 and 4,
  // which coincide here, hence its zero area below.
  EXPECT_THAT(mesh.triangles, testing::ElementsAre(0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4));
  for (size_t t = 0; t < 3; ++t) EXPECT_GT(TriangleArea(mesh, t), 1.0f) << t;
  EXPECT_NEAR(TriangleArea(mesh, 3), 0.0f, 1e-4f);
  // The disc faces -z, towards a camera looking along +z.
  EXPECT_NEAR(mesh.normals[0].z, -1.0f, 1e-4f);
}

TEST(Planet, ARimOfNoiseStaysWithinTheMagnitudeAndIsRebuiltEveryFrame) {
  PlanetScene scene(200, 1.5f);
  scene.world.Step(1.0f / 60.0f);
  // Holding the first mesh keeps it alive, so the rebuilt one cannot land at the same address and
  // make the comparison below fail by chance.
  const std::shared_ptr<engine::Mesh> first = scene.filter().mesh;
  float low = 100.0f, high = 0.0f;
  for (const glm::vec2& p : scene.edge().points()) {
    low = std::min(low, glm::length(p));
    high = std::max(high, glm::length(p));
  }
  // Noise only pushes outwards: radius 3 with magnitude 1.5 keeps the rim between 3 and 4.5.
  EXPECT_GE(low, 3.0f - 1e-4f);
  EXPECT_LE(high, 4.5f + 1e-4f);
  EXPECT_GT(high - low, 0.1f);  // the noise shows
  scene.world.Step(1.0f / 60.0f);
  EXPECT_NE(scene.filter().mesh, first);
  // With the centre at index 0, the 200 rim points take 1 to 200, and the closing triangle ends on
  // the last of them.
  EXPECT_EQ(*scene.filter().mesh->triangles.rbegin(), 200u);
}

TEST(Planet, AResolutionBelowTheRangeIsTakenAtItsEnd) {
  // The rim spacing is a full turn over the point count less one, which at a resolution of 1 would
  // divide by zero; the finite check below covers that.
  for (const std::int32_t resolution : {1, 0, -5}) {
    PlanetScene scene(resolution);
    scene.planet().GeneratePlanet();
    ASSERT_EQ(scene.edge().points().size(), 4u) << resolution;
    for (const glm::vec2& p : scene.edge().points()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST(Planet, ABallDroppedOnThePlanetRestsOnItsRim) {
  PlanetScene scene(100);
  engine::GameObject& ball = scene.world.CreateObject("ball");
  ball.transform().SetPosition({1.0f, 8.0f, 0.0f});
  auto& body = ball.AddComponent<engine::Rigidbody>();
  // Keeps the ball in the plane of the rim and stops it from rolling.
  body.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotation);
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  // It lands on the rim (sinking in a little on impact, as a fast body does) and stays on it.
  float closest = 100.0f;
  // The smallest distance is tracked at each step, because a ball that passed deep through the rim
  // and came back would not show in its final position.
  for (int i = 0; i < 180; ++i) {
    scene.world.Step(1.0f / 60.0f);
    closest = std::min(closest, glm::length(glm::vec2(ball.transform().position())));
  }
  EXPECT_GT(closest, 3.3f);
  // Planet radius 3 plus ball radius 0.5 gives 3.5 between the centres; the tolerance also covers
  // the flat chords between rim points.
  EXPECT_NEAR(glm::length(glm::vec2(ball.transform().position())), 3.5f, 0.02f);
  EXPECT_GT(ball.transform().position().y, 0.0f);
}

TEST(Sky, FollowsItsTargetEveryFrame) {
  engine::World world;
  engine::GameObject& camera = world.CreateObject("Camera");
  auto& sky = world.CreateObject("Sky").AddComponent<tc::Sky>();
  // The sky gets a reference to the object instead of its position, which is why the later
  // destruction of the camera matters to it.
  sky.target = camera.ref();
  camera.transform().SetPosition({1, 2, 3});
  world.Step(0.1f);
  EXPECT_EQ(sky.transform().position(), glm::vec3(1, 2, 3));
  world.Destroy(camera);
  world.Step(0.1f);
  world.Step(0.1f);  // a target that is gone leaves the sky where it was
  EXPECT_EQ(sky.transform().position(), glm::vec3(1, 2, 3));
}

TEST(SphereSpawner, MakesOneColouredScaledSphereAtOnceAndOneMoreEveryTimer) {
  // Created ahead of the world so that it captures the lines logged during the steps.
  engine::LogCapture log;
  engine::World world;
  world.RegisterTemplate("Sphere", [](engine::GameObject& root) {
    root.AddComponent<engine::MeshFilter>();
    root.AddComponent<engine::MeshRenderer>();
  });
  engine::GameObject& object = world.CreateObject("Spawner");
  object.transform().SetPosition({0, 10, 0});
  auto& spawner = object.AddComponent<tc::SphereSpawner>();
  spawner.sphereTemplate = "Sphere";
  spawner.timer = 0.5f;

  world.Step(0.1f);
  EXPECT_EQ(object.transform().childCount(), 1);
  // Eleven steps in all leave time for two full timers of 0.5 s after the first sphere but not for
  // a third, and the extra 0.1 s keeps rounding near 1.0 s from changing the count.
  for (int i = 0; i < 10; ++i) world.Step(0.1f);  // 1.1 s
  EXPECT_EQ(object.transform().childCount(), 3);
  // The spawner logs this line once per sphere, so its count must match the number of children.
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "fz"), 3);

  std::vector<const engine::Material*> materials;
  for (engine::Transform* child : object.transform().children()) {
    EXPECT_EQ(child->position(), glm::vec3(0, 10, 0));
    const float scale = child->localScale().x;
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 2.0f);
    // All three axes share one random factor between 1 and 2, so the spheres stay round.
    EXPECT_EQ(child->localScale(), glm::vec3(scale));
    const engine::Material& material = *child->gameObject().GetComponent<engine::MeshRenderer>()->material;
    const glm::vec3 rgb(material.color);
    // Fully saturated and bright: one channel at 1, one at 0.
    EXPECT_FLOAT_EQ(glm::max(rgb.r, glm::max(rgb.g, rgb.b)), 1.0f);
    EXPECT_FLOAT_EQ(glm::min(rgb.r, glm::min(rgb.g, rgb.b)), 0.0f);
    materials.push_back(&material);
  }
  EXPECT_NE(materials[0], materials[1]);  // each has its own material
}

}  // namespace
