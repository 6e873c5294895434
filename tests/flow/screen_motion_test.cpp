/*
 * Samples the local scale of screen objects frame by frame to check two motions: the game-over
 * panel growing in and the coin counter pulsing. Both tests store Step 4 before the scene loads
 * and run without ads.
 */
#include <gtest/gtest.h>

#include "flow/core/game_flow.h"
#include "screens_scene.h"

namespace tc {
namespace {

class ScreenMotion : public testing_support::ScreensScene {
 protected:
  float ScaleOf(std::string_view name) { return Object(name).transform().localScale().x; }
};

TEST_F(ScreenMotion, TheGameOverPanelScalesInWithAnOutQuadEachTimeItShows) {
  storedInts = {{"Step", 4}};
  StartWithoutAds();
  // The second pass shows that the motion starts over at 0.8 and does not stay at the 1.0 the
  // first pass ended on.
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    ui().SetGameover();
    Frames(1);
    const float first = ScaleOf("gameOverPanel");
    // One frame of 1/60 s into 0.25 s, an out-quad has covered about 13 percent, giving roughly
    // 0.826, which the tolerance of 0.03 still admits.
    EXPECT_NEAR(first, 0.8f, 0.03f);
    // At half the time an out-quad has covered three quarters of the way.
    RunSeconds(0.125 - 1.0 / 60.0);
    EXPECT_NEAR(ScaleOf("gameOverPanel"), 0.8f + 0.2f * 0.75f, 0.02f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(ScaleOf("gameOverPanel"), 1.0f);
    ui().SetMenu();
    Frames(2);
  }
}

TEST_F(ScreenMotion, TheCoinCounterPulsesWhenCoinsArriveAndRestsOtherwise) {
  storedInts = {{"Step", 4}};
  StartWithoutAds();
  ui().SetGame();
  Frames(30);
  EXPECT_FLOAT_EQ(ScaleOf("gameCoinsPlate"), 1.0f);
  GameFlow::AddCoins(5);
  float peak = 1.0f;
  // The peak falls between two resting states, so the scale is sampled after each frame and the
  // largest value kept.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    peak = std::max(peak, ScaleOf("gameCoinsPlate"));
  }
  EXPECT_NEAR(peak, 1.15f, 0.01f);
  EXPECT_NEAR(ScaleOf("gameCoinsPlate"), 1.0f, 1e-3f);
  GameFlow::AddCoins(-5);
  Frames(3);
  EXPECT_NEAR(ScaleOf("gameCoinsPlate"), 1.0f, 1e-3f) << "spending does not pulse";
}

}  // namespace
}  // namespace tc
