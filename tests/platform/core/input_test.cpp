/*
 * Checks how queued pointer and key events are shared out over frames. Events are queued in the
 * order they happened; each BeginFrame takes a run of them and resets what went down or up, while
 * held state carries over. The queries then answer for the frame just begun.
 */
#include <gtest/gtest.h>

#include "platform/core/input.h"

namespace {

TEST(Input, ATapAndTheNextPressGatheredInOneFrameAreSeenInTwo) {
  engine::Input input;
  input.QueuePointerDown({10, 10});
  input.QueuePointerUp({10, 10});
  // A second press cannot share a frame with the first, so it and whatever was queued after it,
  // here the move and the key, wait for the next BeginFrame.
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

// A modifier counts as it stood at each press, though it came and went within the frame.
TEST(Input, AKeyRemembersTheModifiersHeldAtItsPress) {
  using engine::Key;
  engine::Input input;
  input.QueueKeyDown(Key::Z);
  input.QueueKeyDown(Key::Control);
  input.QueueKeyDown(Key::Y);
  input.QueueKeyUp(Key::Y);
  input.QueueKeyUp(Key::Control);
  // Control goes down twice in this one frame; keys do not split it as pointer presses do, so
  // KeyHeld reports the last state, down.
  input.QueueKeyDown(Key::Control);
  input.BeginFrame();
  EXPECT_TRUE(input.KeyWentDown(Key::Z));
  EXPECT_FALSE(input.KeyWentDownWith(Key::Z, Key::Control));
  EXPECT_TRUE(input.KeyWentDownWith(Key::Y, Key::Control));
  EXPECT_FALSE(input.KeyHeld(Key::Y));
  EXPECT_TRUE(input.KeyHeld(Key::Control));
  EXPECT_EQ(engine::KeyFromName("7"), Key::Digit7);
  EXPECT_EQ(engine::KeyFromName("Delete"), Key::Delete);
  EXPECT_EQ(engine::KeyFromName("PageDown"), Key::PageDown);
  EXPECT_EQ(engine::KeyFromName("0"), Key::Unknown);
}

}  // namespace
