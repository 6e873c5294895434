/*
 * Exercises a mesh collider through what a running capsule and forward rays meet. The shared scene
 * holds one collider on layer 7 and a floor on layer 8, and each test hands wall meshes to that
 * collider. Besides the hits, the tests read the refresh count and the number of Bullet objects,
 * to see what a change of mesh rebuilds or removes.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "wall_mesh.h"

using glm::vec3;
using With = PhysicsScene::With;

namespace {

struct WallScene : PhysicsScene {
  engine::MeshCollider& walls;
  WallScene() : walls(Object("walls", {0, 0, 0}, 7).AddComponent<engine::MeshCollider>()) {
    Box("floor", {0, -1, 0}, {40, 1, 40}, 8);
  }
  // The first wall the probe ray meets straight ahead, at trench height.
  std::optional<float> Probe(vec3 from) const {
    // The mask admits layer 7 alone, so the floor on layer 8 can never be the hit.
    const auto hit = physics.Raycast(from, {0, 0, 1}, engine::PhysicsWorld::kUnlimited, engine::LayerBit(7));
    return hit ? std::optional<float>(hit->point.z) : std::nullopt;
  }
};

TEST(MeshCollider, WallsStopACapsuleRunningIntoThem) {
  WallScene scene;
  scene.walls.SetMesh(StraightWall({-4, 0, 3}, {4, 0, 3}));
  // The capsule's lower end is at -0.2 - 0.3 = -0.5, exactly the top of the floor.
  auto& runner = PhysicsScene::BodyOf(scene.Capsule("runner", {0, -0.2f, 0}, 0.15f, 0.6f, 0, With::Body));
  runner.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  for (int step = 0; step < 100; ++step) {
    // The speed is renewed before each step because the wall takes it away; y is passed through so
    // that gravity and the floor still decide the height.
    runner.SetVelocity({0, runner.velocity().y, 3});
    scene.Steps(1);
  }
  EXPECT_NEAR(runner.transform().position().z, 3 - 0.15f, 0.02f);
  EXPECT_NEAR(runner.transform().position().y, -0.2f, 0.02f);
}

TEST(MeshCollider, ANewMeshReplacesTheOldTrianglesAndOnlyChangedTilesAreRebuilt) {
  WallScene scene;
  scene.walls.SetMesh(StraightWall({-8, 0, 3}, {8, 0, 3}));
  EXPECT_EQ(scene.walls.refreshCount(), 1);
  const int objects = scene.physics.bulletObjectCount();
  EXPECT_EQ(objects, 1 + 8);  // the floor and eight 2-unit tiles
  EXPECT_NEAR(*scene.Probe({0, -0.2f, 0}), 3, 1e-4f);

  // A dig opens a gap at x in [0, 1]: the wall there is gone, the rest stays.
  auto dug = StraightWall({-8, 0, 3}, {0, 0, 3});
  auto rest = StraightWall({1, 0, 3}, {8, 0, 3});
  // The second wall's indices count from its own first vertex, so they are shifted by the vertices
  // already in dug. This has to happen before those vertices are appended, or the shift would be
  // too large.
  for (std::size_t i = 0; i < rest->triangles.size(); ++i)
    dug->triangles.push_back(rest->triangles[i] + static_cast<std::uint32_t>(dug->vertices.size()));
  dug->vertices.insert(dug->vertices.end(), rest->vertices.begin(), rest->vertices.end());
  scene.walls.SetMesh(dug);
  EXPECT_EQ(scene.walls.refreshCount(), 2);
  EXPECT_FALSE(scene.Probe({0.5f, -0.2f, 0}).has_value());
  EXPECT_NEAR(*scene.Probe({3, -0.2f, 0}), 3, 1e-4f);
  // The gap fills only half of the tile from x = 0 to 2, so that tile still has wall in it and the
  // count stays the same.
  EXPECT_EQ(scene.physics.bulletObjectCount(), objects);

  scene.walls.SetMesh(nullptr);
  EXPECT_FALSE(scene.Probe({3, -0.2f, 0}).has_value());
  EXPECT_EQ(scene.physics.bulletObjectCount(), 1);
}

TEST(MeshCollider, TakesASnapshotAndUsesTheLatestOneWhenEnabled) {
  WallScene scene;
  scene.walls.SetEnabled(false);
  auto mesh = StraightWall({-4, 0, 3}, {4, 0, 3});
  scene.walls.SetMesh(mesh);
  scene.walls.SetMesh(StraightWall({-4, 0, 6}, {4, 0, 6}));
  // Both meshes arrived while the collider was disabled; enabling it must bring up the second, at
  // z = 6.
  scene.walls.SetEnabled(true);
  EXPECT_NEAR(*scene.Probe({0, -0.2f, 0}), 6, 1e-4f);
  // Changing the mesh afterwards does not reach the collider.
  auto moved = StraightWall({-4, 0, 5}, {4, 0, 5});
  auto& live = const_cast<engine::Mesh&>(*scene.walls.mesh());
  live.vertices = moved->vertices;
  EXPECT_NEAR(*scene.Probe({0, -0.2f, 0}), 6, 1e-4f);
  // And the shape goes where its object goes.
  scene.walls.transform().SetPosition({0, 0, 10});
  // The probe after this step expects the mesh's own z of 6 plus the object's 10.
  scene.Steps(1);
  EXPECT_NEAR(*scene.Probe({0, -0.2f, 0}), 16, 1e-4f);
}

}  // namespace
