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
  EXPECT_EQ(engine::Haptics::pulseCount(), 3);
  EXPECT_EQ(vibrations, 2);
  engine::Haptics::Reset();
  engine::Haptics::LightImpact();
  EXPECT_EQ(engine::Haptics::pulseCount(), 1);
  EXPECT_EQ(vibrations, 2);
  engine::Haptics::Reset();
}

}  // namespace
