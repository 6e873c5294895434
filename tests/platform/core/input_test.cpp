#include <gtest/gtest.h>

#include "platform/core/input.h"

namespace {

TEST(Input, ATapAndTheNextPressGatheredInOneFrameAreSeenInTwo) {
  engine::Input input;
  input.QueuePointerDown({10, 10});
  input.QueuePointerUp({10, 10});
  input.QueuePointerDown({50, 60});
  input.QueuePointerMove({55, 70});
  input.QueueKeyDown(engine::Key::C);
  input.BeginFrame();
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 10));
  EXPECT_FALSE(input.KeyWentDown(engine::Key::C));

  input.BeginFrame();
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_FALSE(input.pointerWentUp());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(55, 70));
  EXPECT_TRUE(input.KeyWentDown(engine::Key::C));

  input.BeginFrame();  // nothing left over
  EXPECT_FALSE(input.pointerWentDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_FALSE(input.KeyWentDown(engine::Key::C));
}

}  // namespace
