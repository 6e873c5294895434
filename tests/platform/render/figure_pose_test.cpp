#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/figure_pose.h"
#include "platform/render/mesh_builder.h"

namespace {

glm::vec3 Moved(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Standing, a figure only breathes: upright, its feet where they were, its limbs still. Running,
// it leans into the run (its face looks along -z) and swings each arm against the leg on its side.
TEST(FigurePose, StandingBreathesUprightAndRunningLeansForwardAndSwingsTheLimbs) {
  const glm::vec3 head(0.0f, 0.29f, 0.0f), feet(0.0f, engine::kFigureFeetY, 0.0f);
  for (const double time : {0.0, 0.4, 7.25}) {
    const engine::FigurePose standing = engine::PoseFigure(0.0f, 1.0f, time);
    EXPECT_EQ(standing.armSwing, 0.0f);
    EXPECT_EQ(standing.legSwing, 0.0f);
    EXPECT_NEAR(Moved(standing.body, head).z, 0.0f, 1e-6f);
    EXPECT_NEAR(Moved(standing.body, feet).y - feet.y, Moved(standing.body, head).y - head.y, 1e-6f);
    EXPECT_LE(Moved(standing.body, feet).y - feet.y, 0.016f);

    const engine::FigurePose running = engine::PoseFigure(1.0f, 1.0f, time);
    EXPECT_LT(Moved(running.body, head).z, -0.1f) << time;
    EXPECT_GT(running.armSwing * running.legSwing, 0.0f) << time;
    EXPECT_LE(std::abs(running.armSwing), std::sin(1.1f) + 1e-6f);
  }
  // Motion past the ends counts as the end.
  const engine::FigurePose beyond = engine::PoseFigure(3.0f, 1.0f, 0.4), full = engine::PoseFigure(1.0f, 1.0f, 0.4);
  EXPECT_EQ(beyond.armSwing, full.armSwing);
  EXPECT_EQ(beyond.body, full.body);
}

}  // namespace
