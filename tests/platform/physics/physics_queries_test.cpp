/*
 * Checks ray casts and sphere overlaps against shapes whose surfaces are easy to work out by hand.
 * Shapes on different layers share one line or one neighbourhood, so the mask decides which of
 * them a query may report. Overlap results are sorted by name before they are compared, while ties
 * between rays are checked for a fixed winner. The last test watches shapes drop out of the
 * queries when they are disabled, deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.h"
#include "wall_mesh.h"

using engine::LayerBit;
using engine::Ref;
using glm::vec3;

namespace {

std::string NameOf(const Ref<engine::Collider>& collider) { return collider->gameObject().name(); }

// In name order: the query's own order is fixed but not meaningful.
std::vector<std::string> Names(const std::vector<Ref<engine::Collider>>& colliders) {
  std::vector<std::string> names;
  for (const auto& c : colliders) names.push_back(NameOf(c));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Raycast, FindsTheNearestHitOnTheMaskedLayersAtAnyDistance) {
  PhysicsScene scene;
  scene.Sphere("ball", {0, 0, 5}, 1, 1);
  scene.Box("crate", {0, 0, 10}, {2, 2, 2}, 2);
  scene.Capsule("pole", {0, 0, 20}, 0.5f, 3, 1);
  scene.Box("far wall", {0, 0, 100000}, {50, 50, 2}, 3);
  // Triggers count as hits too: with all layers allowed, the first ray stops at 2 - 0.5 = 1.5.
  scene.Sphere("gate", {0, 0, 2}, 0.5f, 4).SetTrigger(true);
  // Expected distances run to the surface facing the ray: 5 - 1 = 4 for the ball, 10 - 1 = 9 for
  // the crate, 30 - 20.5 = 9.5 for the pole seen from behind. A direction of length 3 still gives
  // 4, so distance is measured in world units. The limit of 3.9 ends just short of the ball, a ray
  // starting inside the ball passes on to the crate, and a zero direction hits nothing.
  const struct {
    vec3 origin, direction;
    float maxDistance;
    engine::LayerMask mask;
    const char* hit;  // nullptr: nothing
    float distance;
    vec3 normal;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, engine::PhysicsWorld::kUnlimited, engine::kAllLayers, "gate", 1.5f, {0, 0, -1}},
      {{0, 0, 0}, {0, 0, 3}, engine::PhysicsWorld::kUnlimited, LayerBit(1) | LayerBit(2), "ball", 4, {0, 0, -1}},
      {{0, 0, 0}, {0, 0, 1}, engine::PhysicsWorld::kUnlimited, LayerBit(2), "crate", 9, {0, 0, -1}},
      {{0, 0, 30}, {0, 0, -1}, engine::PhysicsWorld::kUnlimited, LayerBit(1), "pole", 9.5f, {0, 0, 1}},
      {{0, 0, 0}, {0, 0, 1}, engine::PhysicsWorld::kUnlimited, LayerBit(3), "far wall", 99999, {0, 0, -1}},
      {{0, 0, 0}, {0, 0, 1}, 3.9f, LayerBit(1), nullptr, 0, {}},
      {{0, 0, 5}, {0, 0, 1}, engine::PhysicsWorld::kUnlimited, LayerBit(1) | LayerBit(2), "crate", 4, {0, 0, -1}},
      {{0, 5, 0}, {0, 0, 1}, engine::PhysicsWorld::kUnlimited, engine::kAllLayers, "far wall", 99999, {0, 0, -1}},
      {{0, 0, 0}, {0, 0, -1}, engine::PhysicsWorld::kUnlimited, engine::kAllLayers, nullptr, 0, {}},
      {{0, 0, 0}, {0, 0, 0}, engine::PhysicsWorld::kUnlimited, engine::kAllLayers, nullptr, 0, {}},
  };
  for (const auto& c : cases) {
    const auto hit = scene.physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    // A std::string cannot be built from a null pointer, so rows that expect no hit get a
    // printable name.
    const std::string label = c.hit ? c.hit : "nothing";
    // A mismatch ends the test here, so below this point a hit also means that c.hit is not null.
    ASSERT_EQ(hit.has_value(), c.hit != nullptr) << label;
    if (!hit) continue;
    EXPECT_EQ(hit->object->name(), c.hit);
    EXPECT_EQ(NameOf(hit->collider), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << label;
    // The tolerance is wider than for the distance because floats near 100000 are about 0.008
    // apart.
    EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-2f) << label;
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f) << label;
  }
}

TEST(Raycast, EquallyNearHitsGoToTheColliderEnabledFirst) {
  PhysicsScene scene;
  // Both boxes fill the same space. This one is created first but enabled last, so the tie shows
  // that the order of enabling counts, not that of creation.
  scene.Box("second", {0, 0, 5}, {2, 2, 2}).SetEnabled(false);
  scene.Box("first", {0, 0, 5}, {2, 2, 2});
  scene.world.Find("second")->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(scene.physics.Raycast({0, 0, 0}, {0, 0, 1})->object->name(), "first");
}

TEST(OverlapSphere, ListsEachShapeThatReallyTouchesTheSphereOnce) {
  PhysicsScene scene;
  // The surface reaches x = 3 - 1 = 2, exactly the query radius, and that counts as touching.
  scene.Sphere("touching", {3, 0, 0}, 1, 1);
  // Its bounds reach into the query sphere, its surface does not.
  scene.Sphere("diagonal", {2.5f, 2.5f, 0}, 1, 1);
  // The centre is outside the query sphere, but the near face at x = -1.6 is inside.
  scene.Box("box corner", {-2.6f, 0, 0}, {2, 2, 2}, 1);
  scene.Capsule("pole", {0, 0, -2.4f}, 0.5f, 10, 1);  // its ends are far, its side is near
  scene.Sphere("other layer", {0, 0, 0}, 1, 2);
  scene.Sphere("trigger", {0, 1, 0}, 0.1f, 1).SetTrigger(true);
  // Several of its tiles reach into the sphere.
  scene.Object("walls", {0, 0.2f, 0}, 1).AddComponent<engine::MeshCollider>().SetMesh(StraightWall({-3, 0, 1}, {3, 0, 1}));
  std::vector<Ref<engine::Collider>> found;
  scene.physics.OverlapSphere({0, 0, 0}, 2, LayerBit(1), found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"box corner", "pole", "touching", "trigger", "walls"}));
  // The same vector is passed again without clearing; each query replaces what the previous one
  // left in it.
  scene.physics.OverlapSphere({0, 0, 0}, 2, LayerBit(2), found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"other layer"}));
  // An empty mask selects no layer, so the list must come back empty.
  scene.physics.OverlapSphere({0, 0, 0}, 2, 0, found);
  EXPECT_TRUE(found.empty());
}

TEST(Queries, DisabledAndDestroyedShapesAreNotFound) {
  PhysicsScene scene;
  auto& hidden = scene.Sphere("hidden", {0, 0, 5}, 1);
  auto& gone = scene.Sphere("gone", {0, 0, 10}, 1);
  auto& inactive = scene.Sphere("inactive", {0, 0, 15}, 1);
  hidden.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  // With "hidden" disabled, the ray reaches this sphere at z = 10. It also shields "inactive"
  // behind it, so that one is only put to the test after the step.
  scene.world.Destroy(gone.gameObject());
  // Destruction takes effect at the end of the frame.
  EXPECT_EQ(scene.physics.Raycast({0, 0, 0}, {0, 0, 1})->object->name(), "gone");
  scene.Steps(1);
  EXPECT_FALSE(scene.physics.Raycast({0, 0, 0}, {0, 0, 1}).has_value());
  // Disabled and inactive colliders leave the count although their objects still exist.
  EXPECT_EQ(scene.physics.colliderCount(), 0);
  EXPECT_EQ(scene.physics.bulletObjectCount(), 0);
}

}  // namespace
