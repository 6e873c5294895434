/*
 * Checks the pulse counter, the on/off switch and the actuator callback of Haptics, which are
 * static and so shared by the whole process; each test therefore resets them at both ends.
 */
#include <gtest/gtest.h>

#include "platform/audio/haptics.h"

namespace {

TEST(Haptics, CountsLightImpactsAndPassesThemToTheActuator) {
  engine::Haptics::Reset();
  engine::Haptics::LightImpact();
  int vibrations = 0;
  engine::Haptics::SetActuator([&] { ++vibrations; });
  engine::Haptics::LightImpact();
  engine::Haptics::LightImpact();
  // The first impact came before an actuator was set, so it is counted but causes no vibration.
  EXPECT_EQ(engine::Haptics::pulseCount(), 3);
  EXPECT_EQ(vibrations, 2);
  engine::Haptics::Reset();
  engine::Haptics::LightImpact();
  EXPECT_EQ(engine::Haptics::pulseCount(), 1);
  // Reset drops the actuator as well as the count, so this impact no longer reaches the lambda.
  EXPECT_EQ(vibrations, 2);
  engine::Haptics::Reset();
}

TEST(Haptics, SwitchedOffGivesNoPulseUntilSwitchedOnAgain) {
  engine::Haptics::Reset();
  int vibrations = 0;
  engine::Haptics::SetActuator([&] { ++vibrations; });
  engine::Haptics::SetEnabled(false);
  engine::Haptics::LightImpact();
  EXPECT_EQ(engine::Haptics::pulseCount(), 0);
  EXPECT_EQ(vibrations, 0);
  engine::Haptics::SetEnabled(true);
  engine::Haptics::LightImpact();
  EXPECT_EQ(engine::Haptics::pulseCount(), 1);
  EXPECT_EQ(vibrations, 1);
  // The actuator refers to the local vibrations and must be gone before that variable is.
  engine::Haptics::Reset();
  EXPECT_TRUE(engine::Haptics::enabled());
}

}  // namespace
