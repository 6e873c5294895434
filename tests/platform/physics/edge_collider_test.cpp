#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/edge_collider.h"

using glm::vec3;
using With = PhysicsScene::With;

namespace {

// A ball in a flat x–y scene: its z and turning frozen, as a 2D body has them.
engine::Rigidbody& FlatBall(PhysicsScene& scene, vec3 position, float radius) {
  auto& ball = PhysicsScene::BodyOf(scene.Sphere("ball", position, radius, 0, With::Body));
  ball.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotation);
  return ball;
}

TEST(EdgeCollider, ABallDroppedOnAnOutlineComesToRestOnIt) {
  PhysicsScene scene;
  auto& ground = scene.Object("ground", {0, 0, 0}).AddComponent<engine::EdgeCollider>();
  // A valley: the ball rolls down the left slope and settles on the flat bottom.
  ground.SetPoints({{-6, 3}, {-2, 0}, {2, 0}, {6, 3}});
  engine::Rigidbody& ball = FlatBall(scene, {-4, 4, 0}, 0.5f);
  scene.Steps(300);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_GT(ball.transform().position().x, -2.0f);
  EXPECT_LT(ball.transform().position().x, 2.0f);
  EXPECT_NEAR(glm::length(ball.velocity()), 0.0f, 0.05f);
}

TEST(EdgeCollider, NewPointsReplaceTheWallAndDegenerateSegmentsAddNothing) {
  PhysicsScene scene;
  auto& edge = scene.Object("edge", {0, 0, 0}).AddComponent<engine::EdgeCollider>();
  edge.SetPoints({{-1, 0}, {-1, 0}, {1, 0}, {1, 0}});
  EXPECT_EQ(edge.mesh()->triangles.size(), 6u);  // one segment, two triangles
  EXPECT_NEAR(scene.physics.Raycast({0, 5, 0}, {0, -1, 0})->point.y, 0.0f, 1e-4f);
  // The wall reaches halfDepth to each side in z, no further.
  EXPECT_TRUE(scene.physics.Raycast({0, 5, 0.9f}, {0, -1, 0}).has_value());
  EXPECT_FALSE(scene.physics.Raycast({0, 5, 1.1f}, {0, -1, 0}).has_value());

  edge.SetPoints({{-1, 2}, {1, 2}});
  EXPECT_NEAR(scene.physics.Raycast({0, 5, 0}, {0, -1, 0})->point.y, 2.0f, 1e-4f);
  edge.SetPoints({});
  EXPECT_FALSE(scene.physics.Raycast({0, 5, 0}, {0, -1, 0}).has_value());
}

}  // namespace
