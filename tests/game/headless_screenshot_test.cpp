#include <filesystem>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/headless/headless_game.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/png_file.h"

namespace {

struct Played {
  int exitCode;
  std::string out, err;
};

Played Play(const tc::GameOptions& options) {
  std::ostringstream out, err;
  const int code = tc::RunHeadlessGame(options, out, err);
  return {code, out.str(), err.str()};
}

// The number of distinct colours, up to a cap: a blank frame has one.
size_t Colours(const engine::Texture& picture) {
  std::set<std::uint32_t> seen;
  // Steps by the four bytes of a pixel and packs the first three into one number, ignoring alpha:
  // 1, 2, 3 becomes 1 + 512 + 196608 = 197121. The bound i + 3 leaves out an incomplete last
  // pixel.
  for (size_t i = 0; i + 3 < picture.rgba.size() && seen.size() < 64; i += 4)
    seen.insert(picture.rgba[i] | picture.rgba[i + 1] << 8 | picture.rgba[i + 2] << 16);
  return seen.size();
}

TEST(HeadlessScreenshots, TheFramesAskedForAreWrittenAtTheScreenSizeAndTheRunPlaysTheSame) {
  tctest::PrepareOffscreenDrawing();
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "headless_shots";
  // Pictures left by an earlier run would otherwise pass as this run's.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  tc::GameOptions options;
  options.level = 0;
  options.solution = true;
  options.seconds = 3.0f;
  options.size = glm::ivec2(270, 480);
  const Played plain = Play(options);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;

  // Two requests share frame 150, and both files must be written. Three seconds make 180 frames,
  // so all requests fall within the run.
  options.screenshots = {{30, (folder / "menu.png").string()}, {150, (folder / "dig.png").string()},
                         {150, (folder / "dig-again.png").string()}};
  const Played drawn = Play(options);
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_EQ(drawn.out, plain.out);  // drawing changes nothing in the play
  for (const char* name : {"menu.png", "dig.png", "dig-again.png"}) {
    std::string error;
    const std::optional<engine::Texture> picture = engine::LoadPng((folder / name).string(), &error);
    // Stops before the empty optional is dereferenced below.
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 270) << name;
    EXPECT_EQ(picture->height, 480) << name;
    EXPECT_GT(Colours(*picture), 2u) << name;  // not blank
  }
}

// The progress bar's green fill within its track under the level label, in a 270 × 480 frame.
int ProgressBarFill(const engine::Texture& picture) {
  int fill = 0;
  for (int y = 40; y < 65; ++y)
    for (int x = 40; x < 230; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
      const int r = picture.rgba[i], g = picture.rgba[i + 1], b = picture.rgba[i + 2];
      if (g > 170 && r < 110 && b < 140) ++fill;
    }
  return fill;
}

TEST(HeadlessScreenshots, TheProgressBarFillsAsTheCrowdMakesItsWayToTheTower) {
  tctest::PrepareOffscreenDrawing();
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "progress_shots";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  tc::GameOptions options;
  options.level = 0;
  options.solution = true;
  options.seconds = 16.0f;
  options.size = glm::ivec2(270, 480);
  const int frames[] = {60, 240, 420, 660};
  for (const int frame : frames) options.screenshots.push_back({frame, (folder / (std::to_string(frame) + ".png")).string()});
  const Played played = Play(options);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  int last = -1;
  for (const int frame : frames) {
    std::string error;
    const std::optional<engine::Texture> picture = engine::LoadPng((folder / (std::to_string(frame) + ".png")).string(), &error);
    ASSERT_TRUE(picture) << error;
    const int fill = ProgressBarFill(*picture);
    EXPECT_GT(fill, last) << "frame " << frame << ": the bar did not grow";
    last = fill;
  }
}

TEST(HeadlessScreenshots, AFrameAfterTheRunOrAnUnwritableFileIsAnError) {
  tctest::PrepareOffscreenDrawing();
  tc::GameOptions options;
  options.seconds = 0.5f;
  options.size = glm::ivec2(90, 160);
  // Half a second is 30 frames and the last one is still allowed, so 31 is the first frame that
  // comes too late.
  options.screenshots = {{31, (std::filesystem::path(testing::TempDir()) / "late.png").string()}};
  const Played late = Play(options);
  EXPECT_EQ(late.exitCode, 2);
  EXPECT_THAT(late.err, testing::HasSubstr("--screenshot: frame 31 comes after the last frame (30)"));

  options.screenshots = {{5, "/nonexistent-folder/shot.png"}};
  const Played unwritable = Play(options);
  EXPECT_EQ(unwritable.exitCode, 2);
  EXPECT_THAT(unwritable.err, testing::HasSubstr("/nonexistent-folder/shot.png"));
}

}  // namespace
