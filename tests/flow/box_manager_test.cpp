/*
 * Follows the reward box through its countdown: ten minutes of game time, then 5000 coins and a
 * new count. The time left lives in downTime and is written to the stored DTime when the game
 * pauses or quits or the scene goes away, and the next start reads it back. Tests set downTime
 * directly to skip the wait, then step the world and read the label, coins and stored values.
 */
#include "flow/box_manager.h"

#include <gtest/gtest.h>

#include "flow/core/game_flow.h"
#include "screens_scene.h"

namespace tc {
namespace {

namespace names = ControlNames;

// Fractions are cut, not rounded: 599.5 s is 9 minutes and 59.5 s, shown as 09:59. A count
// slightly below zero shows as 00:00.
TEST(BoxManagerTime, ShowsWholeMinutesAndSecondsWithTwoDigits) {
  const std::pair<float, const char*> cases[] = {{600.0f, "10:00"}, {599.5f, "09:59"}, {123.4f, "02:03"},
                                                 {59.9f, "00:59"},  {0.0f, "00:00"},   {-0.02f, "00:00"}};
  for (const auto& [time, text] : cases) EXPECT_EQ(BoxManager::GetTime(time), text) << time;
}

class RewardBox : public testing_support::ScreensScene {
 protected:
  // Looked up on each call, since a scene load replaces the box and a kept reference would point
  // at the old one.
  BoxManager& box() { return *world->FindObjectOfType<BoxManager>(); }
  // Steps long frames of game time, the way a slow device would.
  void PlaySeconds(float seconds) {
    for (float left = seconds; left > 0.0f; left -= kLongFrame) world->Step(kLongFrame);
  }
  static constexpr float kLongFrame = 0.25f;
};

TEST_F(RewardBox, AFirstStartCountsTenMinutesOfGameTimeAndPays) {
  storedInts = {{"Step", 4}};
  // The first frame takes no game time, so it shows the count as the box was created.
  beforeInstall = [install = beforeInstall](engine::World& w) {
    // Keeps the hook that was set before and freezes time after it.
    install(w);
    w.time().timeScale = 0.0f;
  };
  StartWithoutAds();
  EXPECT_EQ(LabelOf("boxTime"), "10:00");
  EXPECT_TRUE(log.Contains("DD600"));
  world->time().timeScale = 1.0f;
  // Leaves 0.5 s, which already shows as 00:00 but pays nothing yet. The next second crosses zero,
  // pays, and runs a little into the new count, hence 09:59.
  PlaySeconds(599.5f);
  EXPECT_EQ(GameFlow::COINS, 0);
  EXPECT_EQ(LabelOf("boxTime"), "00:00");
  PlaySeconds(1.0f);
  EXPECT_EQ(GameFlow::COINS, 5000);
  EXPECT_EQ(Stored("COINS"), 5000);
  EXPECT_EQ(LabelOf("boxTime"), "09:59");
}

TEST_F(RewardBox, AFrameThatOvershootsShowsZeroPaysOnceAndStartsAgain) {
  StartWithoutAds();
  // The step takes the count to 0.01 - 0.03 = -0.02. The new count starts at exactly 600, so the
  // overshoot is not carried over.
  box().downTime = 0.01f;
  world->Step(0.03f);
  EXPECT_EQ(LabelOf("boxTime"), "00:00");
  EXPECT_EQ(GameFlow::COINS, 5000);
  EXPECT_EQ(box().downTime, 600.0f);
  world->Step(0.5f);
  EXPECT_EQ(LabelOf("boxTime"), "09:59");
  EXPECT_EQ(GameFlow::COINS, 5000);
}

TEST_F(RewardBox, ThePauseStoresTheTimeLeftForTheNextStart) {
  StartWithoutAds();
  box().downTime = 123.4f;
  world->Pause(true);
  EXPECT_EQ(world->prefs().GetFloat("DTime"), 123.4f);
  world->LoadScene(0);
  // Cleared so that the logged 123.4 must come from the new scene's box reading the stored value.
  log.Clear();
  Frames(1);
  EXPECT_EQ(LabelOf("boxTime"), "02:03");
  EXPECT_TRUE(log.Contains("DD123.4"));

  box().downTime = 37.5f;
  world->Quit();
  EXPECT_EQ(world->prefs().GetFloat("DTime"), 37.5f);
  EXPECT_TRUE(log.Contains("D37.5"));
}

// A scene reload (retry, next level) carries the count on instead of starting it again from the
// value last written at a pause.
TEST_F(RewardBox, ABoxThatGoesAwayWithItsSceneKeepsItsTimeLeft) {
  // No pause happens here, so the stored 42.5 can come only from the old box being removed.
  StartWithoutAds();
  box().downTime = 42.5f;
  world->LoadScene(0);
  Frames(1);
  EXPECT_EQ(world->prefs().GetFloat("DTime"), 42.5f);
  EXPECT_EQ(LabelOf("boxTime"), "00:42");
}

TEST_F(RewardBox, TheVideoPaysAtOnceAndRestartsTheCount) {
  storedInts = {{"Step", 4}};
  StartWithoutAds();
  box().downTime = 5.0f;
  Tap(names::kBoxVideo);
  EXPECT_EQ(GameFlow::COINS, 5000);
  Frames(1);
  EXPECT_EQ(LabelOf("boxTime"), "09:59");
  // The old count had 5 s left and would have paid within these 590 s. The restarted one still has
  // about 10 s, which the following 15 s use up.
  PlaySeconds(590.0f);
  EXPECT_EQ(GameFlow::COINS, 5000);
  PlaySeconds(15.0f);
  EXPECT_EQ(GameFlow::COINS, 10000);
}

}  // namespace
}  // namespace tc
