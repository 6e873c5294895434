/*
 * Casts single rays at bare spheres, capsules, boxes and triangles, without any scene, and checks
 * the distance and normal of the contact. Each table row pairs a closure that does the cast with
 * its expected result, and one loop runs them all.
 */
#include "platform/physics/internal/ray_tests.h"

#include <gtest/gtest.h>

#include <functional>

using engine::detail::RayContact;
using glm::vec3;

namespace {

// Distance and normal matter only when hits is true; rows that expect a miss leave them at zero.
struct RayCase {
  const char* name;
  // The wrapper lets casts with different argument lists share one table. The closures refer to
  // the directions declared before the table, which outlive it.
  std::function<std::optional<RayContact>()> cast;
  bool hits;
  float distance;
  vec3 normal;
};

TEST(RayTests, ShapesAreHitOnTheirTrueSurfaces) {
  const vec3 forward(0, 0, 1), down(0, -1, 0);
  // The sphere's near side is at 10 - 2 = 8, and a ray exactly one radius off its centre still
  // counts as a hit. The capsule's top is at 2 + 0.5 = 2.5, so a ray from y = 5 travels 2.5. Boxes
  // are given by half sizes: the face at z = -3 is 2 away from z = -5. Triangles are hit from both
  // sides with the normal turned towards the ray, but not by a ray lying in their plane. Rays
  // starting inside a solid report nothing.
  const RayCase cases[] = {
      {"sphere head on", [&] { return engine::detail::RaySphere({0, 0, 0}, forward, {0, 0, 10}, 2); }, true, 8, {0, 0, -1}},
      {"sphere grazed", [&] { return engine::detail::RaySphere({2, 0, 0}, forward, {0, 0, 10}, 2); }, true, 10, {1, 0, 0}},
      {"sphere behind", [&] { return engine::detail::RaySphere({0, 0, 20}, forward, {0, 0, 10}, 2); }, false, 0, {}},
      {"from inside a sphere", [&] { return engine::detail::RaySphere({0, 0, 10}, forward, {0, 0, 10}, 2); }, false, 0, {}},
      {"capsule side", [&] { return engine::detail::RayCapsule({0, 1, -5}, forward, {0, 0, 0}, {0, 2, 0}, 0.5f); }, true, 4.5f, {0, 0, -1}},
      {"capsule cap from above", [&] { return engine::detail::RayCapsule({0, 5, 0}, down, {0, 0, 0}, {0, 2, 0}, 0.5f); }, true, 2.5f, {0, 1, 0}},
      {"capsule lower cap off axis", [&] { return engine::detail::RayCapsule({0.3f, -1, -5}, forward, {0, 0, 0}, {0, 2, 0}, 0.5f); }, false, 0, {}},
      {"from inside a capsule", [&] { return engine::detail::RayCapsule({0, 1, 0}, forward, {0, 0, 0}, {0, 2, 0}, 0.5f); }, false, 0, {}},
      {"box face", [&] { return engine::detail::RayBox({0, 0, -5}, forward, {1, 2, 3}); }, true, 2, {0, 0, -1}},
      {"box top", [&] { return engine::detail::RayBox({0.5f, 9, 0}, down, {1, 2, 3}); }, true, 7, {0, 1, 0}},
      {"box missed beside", [&] { return engine::detail::RayBox({1.5f, 0, -5}, forward, {1, 2, 3}); }, false, 0, {}},
      {"from inside a box", [&] { return engine::detail::RayBox({0, 0, 0}, forward, {1, 2, 3}); }, false, 0, {}},
      {"triangle front", [&] { return engine::detail::RayTriangle({0.5f, 0.5f, -3}, forward, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}); }, true, 3, {0, 0, -1}},
      {"triangle back", [&] { return engine::detail::RayTriangle({0.5f, 0.5f, 3}, -forward, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}); }, true, 3, {0, 0, 1}},
      {"triangle missed past its edge", [&] { return engine::detail::RayTriangle({1.5f, 1.5f, -3}, forward, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}); }, false, 0, {}},
      {"triangle edge on", [&] { return engine::detail::RayTriangle({-1, 0.5f, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}); }, false, 0, {}},
  };
  for (const RayCase& c : cases) {
    const auto hit = c.cast();
    // A wrong hit or miss ends the test at once, so later rows are not run.
    ASSERT_EQ(hit.has_value(), c.hits) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f) << c.name;
  }
}

}  // namespace
