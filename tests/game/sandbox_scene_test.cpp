/*
 * Runs the sandbox scene headless for four simulated seconds and inspects where the spheres ended
 * up. The session supplies the world, the runner advances it, and the planet and spawner are then
 * looked up to measure each spawned sphere against the planet's radius.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "game/game_session.h"
#include "platform/core/headless_runner.h"
#include "platform/physics/rigidbody.h"
#include "terrain/planet.h"
#include "terrain/sphere_spawner.h"

namespace {

TEST(SandboxScene, SpheresRainOntoThePlanetAndComeToRestOnItsRim) {
  tc::GameOptions options;
  options.scene = "sandbox";
  const tc::GameContent content = tc::LoadGameContent(options);
  std::ostringstream out;
  tc::GameSession session(options, content, out);
  engine::HeadlessRunner runner(session.world());
  session.Start();
  runner.RunSeconds(4.0);

  const tc::Planet* planet = session.world().FindObjectOfType<tc::Planet>();
  const tc::SphereSpawner* spawner = session.world().FindObjectOfType<tc::SphereSpawner>();
  ASSERT_TRUE(planet && spawner);
  // The rim is uneven, so its highest possible point is the radius plus the full noise.
  const float rimTop = planet->radius + planet->noiseMagnitude;
  int resting = 0;
  for (const engine::Transform* sphere : spawner->transform().children()) {
    const glm::vec3 at = sphere->position();
    EXPECT_GE(glm::length(glm::vec2(at)), planet->radius) << "a sphere fell into the planet";
    // An exact comparison: the spheres may not drift out of the z = 0 plane at all.
    EXPECT_EQ(at.z, 0.0f);
    const auto* body = sphere->gameObject().GetComponent<engine::Rigidbody>();
    // Resting means both slow and near the rim, so a sphere that is slow high above the planet
    // does not count.
    if (glm::length(body->velocity()) < 0.2f && glm::length(glm::vec2(at)) < rimTop + 1.5f) ++resting;
  }
  EXPECT_EQ(spawner->transform().childCount(), 8);  // one at once and one every half second
  EXPECT_GE(resting, 2);
}

}  // namespace
