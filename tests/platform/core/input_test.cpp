#include <gtest/gtest.h>

#include "platform/core/input.h"

namespace {

// A burst of taps and a key behind it are all taken in one frame: presses and releases in order
// with their positions, moves only moving the pointer, the key not waiting behind the taps.
TEST(Input, EverythingWaitingIsTakenInOneFrame) {
  engine::Input input;
  for (int tap = 0; tap < 3000; ++tap) {
    input.QueuePointerDown({tap, 10});
    input.QueuePointerMove({tap, 11});
    input.QueuePointerUp({tap, 12});
  }
  input.QueuePointerDown({50, 60});
  input.QueuePointerMove({55, 70});
  input.QueuePointerMove({56, 71});
  input.QueueKeyDown(engine::Key::Escape);
  input.BeginFrame();
  EXPECT_TRUE(input.KeyWentDown(engine::Key::Escape));
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(56, 71));
  const auto& edges = input.pointerEdges();
  ASSERT_EQ(edges.size(), 6001u);
  EXPECT_TRUE(edges[0].down);
  EXPECT_EQ(edges[0].position, glm::vec2(0, 10));
  EXPECT_FALSE(edges[5999].down);
  EXPECT_EQ(edges[5999].position, glm::vec2(2999, 12));
  EXPECT_TRUE(edges[6000].down);
  EXPECT_EQ(edges[6000].position, glm::vec2(50, 60));

  input.QueuePointerUp({1, 1});
  input.QueuePointerUp({2, 2});  // a release without a press is no edge
  input.BeginFrame();
  EXPECT_FALSE(input.pointerWentDown());
  EXPECT_FALSE(input.KeyWentDown(engine::Key::Escape));
  ASSERT_EQ(input.pointerEdges().size(), 1u);
  EXPECT_EQ(input.pointerEdges()[0].position, glm::vec2(1, 1));

  input.BeginFrame();  // nothing left over
  EXPECT_TRUE(input.pointerEdges().empty());
  EXPECT_FALSE(input.pointerWentUp());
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
