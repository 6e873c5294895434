/*
 * Checks how bodies move, rest, collide and follow their objects, by stepping whole scenes and
 * comparing positions and velocities with values worked out by hand. Most expectations rest on the
 * fixed step of 0.02, so 50 steps make one second. Several tests change a transform, a layer or a
 * component between steps and then look at what the next step makes of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"

using engine::RigidbodyConstraints;
using glm::vec3;
using With = PhysicsScene::With;

namespace {

constexpr float kDt = engine::Time::kFixedDeltaTime;

TEST(Rigidbody, GravityVelocityAndDragMoveTheObject) {
  PhysicsScene scene;
  auto& falling = PhysicsScene::BodyOf(scene.Sphere("falling", {0, 100, 0}, 0.5f, 0, With::Body));
  auto& floating = PhysicsScene::BodyOf(scene.Sphere("floating", {10, 100, 0}, 0.5f, 0, With::Body));
  floating.SetUseGravity(false);
  floating.SetVelocity({3, 0, 0});
  // The three spheres are 10 units apart, so they never touch and each shows one effect alone.
  auto& dragged = PhysicsScene::BodyOf(scene.Sphere("dragged", {20, 100, 0}, 0.5f, 0, With::Body));
  dragged.SetUseGravity(false);
  dragged.SetDrag(2);
  dragged.SetVelocity({0, 0, 4});
  scene.Steps(50);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
  // Semi-implicit steps: the fall is g dt² (1 + 2 + ... + 50).
  EXPECT_NEAR(falling.transform().position().y, 100 - 9.81f * kDt * kDt * 1275, 1e-3f);
  EXPECT_NEAR(floating.transform().position().x, 13, 1e-3f);
  EXPECT_NEAR(floating.transform().position().y, 100, 1e-6f);
  // Each step divides the velocity by 1 + 2 * 0.02 = 1.04, which leaves about 0.563 of the initial
  // 4 after 50 steps.
  EXPECT_NEAR(dragged.velocity().z, 4 / std::pow(1 + 2 * kDt, 50.0f), 1e-3f);
}

TEST(Rigidbody, RestsOnABoxAndStopsAtAWall) {
  PhysicsScene scene;
  scene.Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  // The near face is at z = 5 - 0.5 = 4.5.
  scene.Box("wall", {0, 1, 5}, {40, 2, 1});
  auto& runner = PhysicsScene::BodyOf(scene.Capsule("runner", {0, 0.5f, 0}, 0.25f, 1, 0, With::Body));
  runner.SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto& ball = PhysicsScene::BodyOf(scene.Sphere("ball", {-5, 3, 0}, 0.5f, 0, With::Body));
  for (int step = 0; step < 100; ++step) {
    // Contact with the wall removes the forward speed, so it is set again before each step, while
    // y keeps its value for gravity and the floor to act on. Without the wall the runner would get
    // to z = 6 in 100 steps.
    runner.SetVelocity({0, runner.velocity().y, 3});
    scene.Steps(1);
  }
  const vec3 at = runner.transform().position();
  EXPECT_NEAR(at.y, 0.5f, 0.02f);            // capsule half height above the floor
  EXPECT_NEAR(at.z, 4.5f - 0.25f, 0.02f);    // against the wall's near face
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  // The comparison is exact: a frozen rotation must not pick up even rounding errors from the
  // contacts.
  EXPECT_EQ(runner.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
  PhysicsScene scene;
  auto& body = PhysicsScene::BodyOf(scene.Sphere("held", {0, 10, 0}, 0.5f, 0, With::Body));
  // Flags combine with |. The velocity set below has a part along each axis, yet only z may move:
  // 10 steps * 0.02 * 5 = 1. Gravity is on as well and must not shift y.
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX);
  body.SetVelocity({5, 5, 5});
  scene.Steps(10);
  const vec3 at = body.transform().position();
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_EQ(at.y, 10.0f);
  EXPECT_NEAR(at.z, 1.0f, 1e-4f);
}

TEST(Rigidbody, KinematicBodiesAndStaticShapesFollowTheirTransforms) {
  PhysicsScene scene;
  auto& lift = PhysicsScene::BodyOf(scene.Box("lift", {0, 0, 5}, {2, 2, 2}, 0, With::Body));
  lift.SetKinematic(true);
  auto& post = scene.Box("post", {10, 0, 5}, {2, 2, 2});
  scene.Steps(10);
  EXPECT_EQ(lift.transform().position(), vec3(0, 0, 5));  // no gravity on a kinematic body
  // Both transforms are written directly, one belonging to a kinematic body and one to a collider
  // without a body. After the next step rays must meet the near faces at 8 - 1 = 7 and 9 - 1 = 8.
  lift.transform().SetPosition({0, 0, 8});
  post.transform().SetPosition({10, 0, 9});
  scene.Steps(1);
  EXPECT_NEAR(scene.physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 7, 1e-4f);
  EXPECT_NEAR(scene.physics.Raycast({10, 0, 0}, {0, 0, 1})->distance, 8, 1e-4f);
}

TEST(Rigidbody, ABodyUnderAParentFollowsAMovedParentAndMovesInWorldSpace) {
  PhysicsScene scene;
  engine::GameObject& crowd = scene.world.CreateObject("crowd");
  crowd.transform().SetPosition({100, 0, 0});
  engine::GameObject& soldier = scene.world.CreateObject("soldier", &crowd);
  soldier.transform().SetLocalPosition({1, 0, 0});
  auto& body = soldier.AddComponent<engine::Rigidbody>();
  soldier.AddComponent<engine::SphereCollider>();
  body.SetUseGravity(false);
  // The velocity is in world space: after 50 steps the soldier's world z is 1, whatever its
  // parent's position.
  body.SetVelocity({0, 0, 1});
  scene.Steps(50);
  EXPECT_NEAR(soldier.transform().position().z, 1, 1e-4f);
  // The parent is moved after the body has been simulated, and the child must be carried along to
  // 200 + 1 = 201 instead of being held at its old place by the physics.
  crowd.transform().SetPosition({200, 0, 0});
  scene.Steps(1);
  EXPECT_NEAR(soldier.transform().position().x, 201, 1e-4f);
  // The body has made 51 steps by now, so its centre is at z = 1.02 and its near side, 0.5 closer,
  // at 0.52. From z = -10 that is 10.52.
  EXPECT_NEAR(scene.physics.Raycast({201, 0, -10}, {0, 0, 1})->distance, 10 + 51 * kDt - 0.5f, 1e-3f);
}

TEST(Rigidbody, SettingsAndVelocitySurviveTheColliderComingAndGoing) {
  PhysicsScene scene;
  auto& sphere = scene.Sphere("ball", {0, 0, 0}, 0.5f, 0, With::Body);
  auto& body = PhysicsScene::BodyOf(sphere);
  body.SetUseGravity(false);
  body.SetVelocity({1, 2, 3});
  // The velocity has to outlast the time without a collider, and also the changes of radius and
  // mass around the return of the shape.
  sphere.SetEnabled(false);
  EXPECT_EQ(body.velocity(), vec3(1, 2, 3));
  sphere.SetRadius(0.25f);
  sphere.SetEnabled(true);
  body.SetMass(5);
  EXPECT_EQ(body.velocity(), vec3(1, 2, 3));
  scene.Steps(1);
  EXPECT_NEAR(sphere.transform().position().z, 3 * kDt, 1e-5f);
  // Without its Rigidbody the collider stands still.
  body.SetEnabled(false);
  scene.Steps(5);
  EXPECT_NEAR(sphere.transform().position().z, 3 * kDt, 1e-5f);
  body.SetEnabled(true);
  scene.Steps(1);
  EXPECT_NEAR(sphere.transform().position().z, 6 * kDt, 1e-5f);
}

TEST(Rigidbody, LayersThatDoNotCollidePassThroughEachOther) {
  PhysicsScene scene;
  // Only the pair 3 and 4 is switched off. Layer 4 still meets layer 5, so the two equal spheres,
  // each starting in contact with its floor, behave differently.
  scene.physics.SetLayersCollide(3, 4, false);
  scene.Box("ghost floor", {0, -0.5f, 0}, {10, 1, 10}, 3);
  scene.Box("floor", {20, -0.5f, 0}, {10, 1, 10}, 5);
  auto& passer = PhysicsScene::BodyOf(scene.Sphere("passer", {0, 0.5f, 0}, 0.5f, 4, With::Body));
  auto& stopped = PhysicsScene::BodyOf(scene.Sphere("stopped", {20, 0.5f, 0}, 0.5f, 4, With::Body));
  scene.Steps(50);
  // One second of free fall from 0.5 ends near -4.5, so -2 leaves a wide margin.
  EXPECT_LT(passer.transform().position().y, -2);
  EXPECT_NEAR(stopped.transform().position().y, 0.5f, 0.02f);
  // Moving an object to another layer takes effect at the next step.
  stopped.gameObject().SetLayer(3);
  // The sphere now shares layer 3 with the ghost floor; switching off 3 with 5 takes away the
  // floor that held it.
  scene.physics.SetLayersCollide(3, 5, false);
  scene.Steps(50);
  EXPECT_LT(stopped.transform().position().y, -2);
}

TEST(Rigidbody, TimeScaleZeroFreezesThePhysics) {
  PhysicsScene scene;
  auto& body = PhysicsScene::BodyOf(scene.Sphere("ball", {0, 10, 0}, 0.5f, 0, With::Body));
  // With no time passing, even gravity must leave no trace, so position and velocity are compared
  // exactly.
  scene.world.time().timeScale = 0;
  scene.Steps(20);
  EXPECT_EQ(body.transform().position(), vec3(0, 10, 0));
  EXPECT_EQ(body.velocity(), vec3(0));
}

}  // namespace
