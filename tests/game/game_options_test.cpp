#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/display_settings.h"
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

namespace {

TEST(GameOptions, AntiAliasingComesFromTheFlagElseTheStoreFoldersDisplayFileElseTheGpu) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tc_display_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  tc::GameOptions options;
  options.prefsFile = (folder / "prefs.json").string();
  auto withFile = [&](const char* text) {
    std::ofstream(folder / tc::kDisplaySettingsFile) << text;
    std::ostringstream err;
    const engine::AntiAliasing chosen = tc::ChosenAntiAliasing(options, err);
    return std::make_pair(chosen, err.str());
  };
  struct Case {
    const char* file;
    engine::AntiAliasing chosen;
    bool reported;
  };
  for (const Case& c : {Case{R"({"antiAliasing": "post"})", engine::AntiAliasing::PostProcess, false},
                        Case{R"({"antiAliasing": "msaa", "other": 1})", engine::AntiAliasing::Multisample, false},
                        Case{R"({})", engine::AntiAliasing::Auto, false},
                        Case{R"({"antiAliasing": "fxaa"})", engine::AntiAliasing::Auto, true},
                        Case{R"({"antiAliasing": 4})", engine::AntiAliasing::Auto, true},
                        Case{R"(["post"])", engine::AntiAliasing::Auto, true},
                        Case{"{not json", engine::AntiAliasing::Auto, true}}) {
    const auto [chosen, err] = withFile(c.file);
    EXPECT_EQ(chosen, c.chosen) << c.file;
    EXPECT_EQ(!err.empty(), c.reported) << c.file << ": " << err;
    if (c.reported) EXPECT_THAT(err, testing::HasSubstr(tc::kDisplaySettingsFile));
  }
  // The flag wins over the file; without the file or a store on disk the GPU decides.
  options.antiAliasing = engine::AntiAliasing::Off;
  EXPECT_EQ(withFile(R"({"antiAliasing": "post"})").first, engine::AntiAliasing::Off);
  options.antiAliasing = engine::AntiAliasing::Auto;
  std::filesystem::remove(folder / tc::kDisplaySettingsFile);
  std::ostringstream err;
  EXPECT_EQ(tc::ChosenAntiAliasing(options, err), engine::AntiAliasing::Auto);
  options.prefsFile.clear();
  EXPECT_EQ(tc::ChosenAntiAliasing(options, err), engine::AntiAliasing::Auto);
  EXPECT_TRUE(err.str().empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
