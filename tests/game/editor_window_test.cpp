#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/level_file.h"
#include "game/level_route_check.h"
#include "platform/core/json.h"
#include "terrain/terrain_layout.h"
#include "virtual_display.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedLevel(const char* folder) { return fs::path(TC_ASSETS_DIR) / "levels" / folder / "level01.json"; }

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Window points (origin at the top left) on the grass of level 1 as the editor first shows it in
// its 540 x 960 window: two gates side by side between the start pit and the x1 gate, the same
// distance left and right of the middle, and a line across between the x1 gate and the castle's
// pit (away from the gates' ends, which check wants on solid ground).
constexpr int kGateOffsetX = 70, kGateY = 480;
constexpr int kTrenchY = 310, kTrenchFromX = 190, kTrenchToX = 350;

// A level author's session, as a shell script: open the copy in the editor, wait until it has
// drawn (its first F12 picture), pick the +10 gate with 2, click twice in quick succession on the
// ground to place two (the second click comes as the level is shown anew with the first), raise the second to 11 with +, switch to dig mode with D and drag a trench, save with Ctrl+S, take a
// second picture once the built level is written, and close the window. The window closes as
// closing it does (a quit request; SDL turns the terminate signal into one, as there is no window
// manager here to press its close button).
std::string AuthorScript(const fs::path& folder) {
  const std::string log = (folder / "log.txt").string();
  const auto waitFor = [&](const std::string& test) {
    return "for i in $(seq 300); do " + test + " && break; sleep 0.05; done\n";
  };
  std::ostringstream s;
  s << "set -u\n"
    << "cd " << folder << "\n"
    << "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" MESA_SHADER_CACHE_DIR=" << folder / "mesa" << ' '
    << TC_GAME_BINARY << " --edit copy.json --out out.json --seconds 40 >" << folder / "out.txt" << " 2>" << log
    << " &\n"
    << "editor=$!\n"
    << "w=$(xdotool search --sync --pid $editor --name '^Trenchcrowd editor' | head -n 1)\n"
    << "xdotool windowfocus --sync \"$w\"\n"
    << "xdotool key F12\n"
    << waitFor("grep -q 'screenshot: ' " + log) << "xdotool key 2\n"
    << "xdotool mousemove --window \"$w\" " << 270 - kGateOffsetX << ' ' << kGateY << " click 1 mousemove --window \"$w\" "
    << 270 + kGateOffsetX << ' ' << kGateY << " click 1\n"
    << "sleep 0.3\n"
    << "xdotool key plus\n"
    << "sleep 0.3\n"
    << "xdotool key d\n"
    << "xdotool mousemove --window \"$w\" " << kTrenchFromX << ' ' << kTrenchY << " mousedown 1";
  for (int x = kTrenchFromX + 10; x <= kTrenchToX; x += 10) s << " sleep 0.03 mousemove --window \"$w\" " << x << ' ' << kTrenchY;
  s << " sleep 0.3 mouseup 1\n"
    << "sleep 0.3\n"
    << "xdotool key ctrl+s\n"
    << waitFor("test -s out.json") << "sleep 0.3\n"
    << "xdotool key F12\n"
    << waitFor("test $(grep -c 'screenshot: ' " + log + ") -ge 2") << "kill -TERM $editor\n"
    << "wait $editor\n";
  return s.str();
}

TEST(EditorWindow, AnAuthorPlacesAGateDigsATrenchAndSavesAndTheBuiltLevelLoads) {
  if (!tc_test::CanDriveWindows()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const fs::path folder = fs::temp_directory_path() / ("tc_editor_window_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(ShippedLevel("source"), folder / "copy.json");
  const engine::Json original = engine::ParseJson(ReadText(folder / "copy.json"));
  std::ofstream(folder / "author.sh") << AuthorScript(folder);
  EXPECT_EQ(tc_test::RunOnVirtualDisplay(folder / "author.sh"), 0);
  const std::string log = ReadText(folder / "log.txt");
  EXPECT_THAT(log, testing::HasSubstr("video: driver x11"));

  // The saved source: the shipped one with the gates and the pit added.
  const engine::Json source = engine::ParseJson(ReadText(folder / "copy.json"));
  const engine::Json& objects = source["objects"];
  ASSERT_EQ(objects.size(), original["objects"].size() + 2) << log;
  const engine::Json& left = objects[objects.size() - 2];
  const engine::Json& right = objects.back();
  EXPECT_EQ(left["template"], "AdderGate");
  EXPECT_EQ(left["values"]["amount"], 10);
  EXPECT_EQ(right["template"], "AdderGate");
  EXPECT_EQ(right["values"]["amount"], 11);
  // Mirrored about the middle, between the start pit and the x1 gate.
  const auto at = [](const engine::Json& object, int axis) { return object["position"][axis].get<double>(); };
  EXPECT_LT(at(left, 0), -0.5);
  EXPECT_NEAR(at(left, 0), -at(right, 0), 0.1);
  EXPECT_NEAR(at(left, 2), at(right, 2), 0.1);
  EXPECT_GT(at(left, 2), 1.0);
  EXPECT_LT(at(left, 2), 6.0);
  ASSERT_EQ(source["pits"].size(), original["pits"].size() + 1);
  const engine::Json& stroke = source["pits"].back()["stroke"];
  ASSERT_GE(stroke.size(), 2u);

  // The built level loads as the game loads it, keeps the route rules that check applies, holds
  // the gates, and is open along the trench where the shipped level is solid ground.
  const tc::LevelDefinition built = tc::LoadLevelFile(folder / "out.json");
  EXPECT_THAT(tc::CheckLevelRoute(built), testing::IsEmpty());
  ASSERT_EQ(built.objects.size(), objects.size());
  EXPECT_EQ(built.objects.back().templateName, "AdderGate");
  EXPECT_EQ(built.objects.back().values["amount"], 11);
  const tc::LevelDefinition shipped = tc::LoadLevelFile(ShippedLevel("."));
  for (const engine::Json& p : stroke) {
    const glm::vec2 point(p[0].get<float>(), p[1].get<float>());
    EXPECT_TRUE(tc::TerrainLayout::IsOpenAt(*built.terrain, point)) << point.x << ", " << point.y;
    EXPECT_FALSE(tc::TerrainLayout::IsOpenAt(*shipped.terrain, point)) << point.x << ", " << point.y;
  }
  EXPECT_THAT(ReadText(folder / "out.txt"), testing::IsEmpty()) << "nothing proved, nothing printed";
  if (HasFailure()) ADD_FAILURE() << "the session's script, pictures and log are kept in " << folder;
  else fs::remove_all(folder);
}

}  // namespace
