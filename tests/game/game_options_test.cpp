/*
 * Checks the parsing of two command-line values: a frame and file split at a colon, and a width
 * and height split at an x, with std::runtime_error for malformed text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_options.h"

namespace {

TEST(GameOptions, ScreenshotRequestsAndSizesAreReadOrRefusedByName) {
  const tc::ScreenshotRequest shot = tc::ParseScreenshotRequest("120:out/dig.png");
  EXPECT_EQ(shot.frame, 120);
  EXPECT_EQ(shot.file, "out/dig.png");
  EXPECT_EQ(tc::ParseScreenshotRequest("1:C:/a.png").file, "C:/a.png");  // only the first colon splits
  // Frame 0 is refused while frame 1 is taken above, so frames count from 1.
  for (const char* bad : {"", "dig.png", "0:dig.png", "-3:dig.png", "12:", "x:dig.png", "12 :dig.png"})
    EXPECT_THROW(
        try { tc::ParseScreenshotRequest(bad); } catch (const std::runtime_error& e) {
          // The message is checked here and the exception thrown on, so that EXPECT_THROW still
          // sees it.
          EXPECT_THAT(e.what(), testing::HasSubstr("--screenshot"));
          throw;
        },
        std::runtime_error)
        << bad;

  EXPECT_EQ(tc::ParseSize("540x960"), glm::ivec2(540, 960));
  for (const char* bad : {"", "540", "540x", "x960", "0x960", "540x-1", "540x960x2", "9000x100", "540X960"})
    EXPECT_THROW(tc::ParseSize(bad), std::runtime_error) << bad;
}

}  // namespace
