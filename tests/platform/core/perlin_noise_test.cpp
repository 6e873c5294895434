/*
 * Checks the range, smoothness and fixed points of the noise along a slanted line.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/perlin_noise.h"

namespace {

TEST(PerlinNoise, StaysWithinZeroAndOneIsHalfOnTheLatticeAndVariesSmoothly) {
  float low = 1.0f, high = 0.0f, biggestStep = 0.0f;
  for (int i = 0; i < 4000; ++i) {
    // The line runs from x = -20 to about 20, so negative coordinates and many lattice cells are
    // crossed.
    const float x = -20.0f + 0.01f * static_cast<float>(i), y = 3.3f + 0.004f * static_cast<float>(i);
    const float value = engine::PerlinNoise(x, y);
    low = std::min(low, value);
    high = std::max(high, value);
    biggestStep = std::max(biggestStep, std::abs(engine::PerlinNoise(x + 0.01f, y) - value));
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_GT(high - low, 0.4f);       // it does vary
  EXPECT_LT(biggestStep, 0.03f);     // without jumps
  // At whole-number coordinates the value is exactly the middle.
  EXPECT_FLOAT_EQ(engine::PerlinNoise(7.0f, -2.0f), 0.5f);
  EXPECT_EQ(engine::PerlinNoise(1.37f, 4.2f), engine::PerlinNoise(1.37f, 4.2f));
}

}  // namespace
