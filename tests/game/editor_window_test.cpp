#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/editor/recovery_file.h"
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

// A shell loop that waits up to 15 s for the test to hold.
std::string WaitFor(const std::string& test) { return "for i in $(seq 300); do " + test + " && break; sleep 0.05; done\n"; }

// Waits until the editor's log holds the text at least `count` times.
std::string WaitForLog(const fs::path& log, const std::string& text, int count = 1) {
  return WaitFor("test $(grep -c -F '" + text + "' " + log.string() + ") -ge " + std::to_string(count));
}

// Starts the editor on the copy in the background as $editor and waits for its window and its
// first frame, with $w the window.
std::string StartEditor(const fs::path& folder, const fs::path& log) {
  std::ostringstream s;
  s << "cd " << folder << "\n"
    << "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" MESA_SHADER_CACHE_DIR=" << folder / "mesa" << ' '
    << TC_GAME_BINARY << " --edit copy.json --out out.json --seconds 40 >>" << folder / "out.txt" << " 2>" << log
    << " &\n"
    << "editor=$!\n"
    << "w=$(xdotool search --sync --pid $editor --name '^Trenchcrowd editor' | head -n 1)\n"
    << "xdotool windowfocus --sync \"$w\"\n"
    << WaitForLog(log, "first frame shown");
  return s.str();
}

// Fails the script unless the editor is gone within 2 s, and hands on its exit code.
constexpr const char* kGoneWithinTwoSeconds =
    "for i in $(seq 40); do kill -0 $editor 2>/dev/null || break; sleep 0.05; done\n"
    "if kill -0 $editor 2>/dev/null; then echo 'the editor is still running'; kill -KILL $editor; exit 9; fi\n"
    "wait $editor\n";

// A level author's session, as a shell script: open the copy in the editor, take a first F12
// picture, pick the +10 gate with 2, click twice in quick succession on the ground to place two
// (the second click comes as the level is shown anew with the first), raise the second to 11 with
// +, switch to dig mode with D and drag a trench, save with Ctrl+S, take a second picture, and end
// the editor with SIGTERM (there is no window manager here to press its close button). Each step
// waits for what the editor logs of the one before, not for a time: on a busy machine it may draw
// few frames, and it draws none while it waits for input.
std::string AuthorScript(const fs::path& folder) {
  const fs::path log = folder / "log.txt";
  std::ostringstream s;
  s << "set -u\n"
    << StartEditor(folder, log) << "xdotool key F12\n"
    << WaitForLog(log, "screenshot: ") << "xdotool key 2\n"
    << "xdotool mousemove --window \"$w\" " << 270 - kGateOffsetX << ' ' << kGateY << " click 1 mousemove --window \"$w\" "
    << 270 + kGateOffsetX << ' ' << kGateY << " click 1\n"
    << WaitForLog(log, "editor: placed AdderGate", 2) << "xdotool key plus\n"
    << WaitForLog(log, "editor: amount 10 to 11") << "xdotool key d\n"
    << "xdotool mousemove --window \"$w\" " << kTrenchFromX << ' ' << kTrenchY << " mousedown 1";
  for (int x = kTrenchFromX + 10; x <= kTrenchToX; x += 10) s << " sleep 0.03 mousemove --window \"$w\" " << x << ' ' << kTrenchY;
  s << " sleep 0.3 mouseup 1\n"
    << WaitForLog(log, "editor: dug") << "xdotool key ctrl+s\n"
    << WaitForLog(log, "editor: saved") << "xdotool key F12\n"
    << WaitForLog(log, "screenshot: ", 2) << "kill -TERM $editor\n"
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
  EXPECT_FALSE(fs::exists(folder / "copy.json.unsaved")) << "all was saved";
  if (HasFailure()) ADD_FAILURE() << "the session's script, pictures and log are kept in " << folder;
  else fs::remove_all(folder);
}

// The editor on a copy of level 1's source, in a folder of the test's own.
class EditorEnding : public testing::Test {
 protected:
  EditorEnding() : folder(fs::temp_directory_path() / ("tc_editor_ending_" + std::to_string(getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(ShippedLevel("source"), folder / "copy.json");
    original = ReadText(folder / "copy.json");
  }
  ~EditorEnding() override {
    if (HasFailure()) ADD_FAILURE() << "the sessions' scripts and logs are kept in " << folder;
    else fs::remove_all(folder);
  }
  // Runs the script's lines after the editor has started and an edit was made: a +10 gate placed.
  int RunAfterAnEdit(const std::string& lines, const fs::path& log) {
    std::ostringstream s;
    s << "set -u\n"
      << StartEditor(folder, log) << "xdotool key 2 mousemove --window \"$w\" " << 270 - kGateOffsetX << ' ' << kGateY
      << " click 1\n"
      << WaitForLog(log, "editor: placed AdderGate") << lines;
    std::ofstream(folder / "session.sh") << s.str();
    return tc_test::RunOnVirtualDisplay(folder / "session.sh");
  }
  // The recovery file: the source as it was with the gate placed, and the source itself as it was.
  void ExpectTheEditKeptAndTheSourceUntouched(const std::string& log) {
    EXPECT_EQ(ReadText(folder / "copy.json"), original);
    ASSERT_TRUE(fs::exists(folder / "copy.json.unsaved")) << log;
    const engine::Json kept = engine::ParseJson(ReadText(folder / "copy.json.unsaved"));
    ASSERT_EQ(kept["objects"].size(), engine::ParseJson(original)["objects"].size() + 1);
    EXPECT_EQ(kept["objects"].back()["template"], "AdderGate");
    EXPECT_THAT(log, testing::HasSubstr("editor: unsaved edits kept in copy.json.unsaved"));
  }

  fs::path folder;
  std::string original;
};

// SIGTERM ends the editor at once, edits unsaved or not; the next session on the source says
// that the recovery file is there, and with nothing unsaved one Escape leaves.
TEST_F(EditorEnding, TheTerminateSignalEndsItAtOnceKeepingTheEditAndTheNextSessionSaysSo) {
  if (!tc_test::CanDriveWindows()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const fs::path log = folder / "log.txt", next = folder / "next.txt";
  const std::string lines = std::string("kill -TERM $editor\n") + kGoneWithinTwoSeconds + StartEditor(folder, next) +
                            "xdotool key Escape\n" + kGoneWithinTwoSeconds;
  EXPECT_EQ(RunAfterAnEdit(lines, log), 0);
  ExpectTheEditKeptAndTheSourceUntouched(ReadText(log));
  EXPECT_THAT(ReadText(next), testing::HasSubstr("editor: " + tc::RecoveryNotice("copy.json")));
}

// With an edit unsaved, the first Escape only warns on the status line; the second leaves.
TEST_F(EditorEnding, EscapeWarnsOfTheUnsavedEditAndEscapeAgainLeavesKeepingIt) {
  if (!tc_test::CanDriveWindows()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const fs::path log = folder / "log.txt";
  const std::string lines = std::string("xdotool key Escape\n") +
                            WaitForLog(log, "editor: unsaved edits: Ctrl+S saves, Escape again leaves") +
                            "kill -0 $editor || { echo 'the first Escape left'; exit 8; }\n" + "xdotool key Escape\n" +
                            kGoneWithinTwoSeconds;
  EXPECT_EQ(RunAfterAnEdit(lines, log), 0);
  ExpectTheEditKeptAndTheSourceUntouched(ReadText(log));
}

// Closing the window is asked as Escape is, and a second close leaves however late it comes.
TEST_F(EditorEnding, ClosingTheWindowWarnsOfTheUnsavedEditAndASecondCloseLeavesKeepingIt) {
  if (!tc_test::CanDriveWindows()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const fs::path log = folder / "log.txt";
  const std::string close = std::string(TC_CLOSE_WINDOW_BINARY) + " \"$w\"\n";
  const std::string lines = close + WaitForLog(log, "editor: unsaved edits: Ctrl+S saves, Escape again leaves") +
                            "sleep 3.5\n" + "kill -0 $editor || { echo 'the first close left'; exit 8; }\n" + close +
                            kGoneWithinTwoSeconds;
  EXPECT_EQ(RunAfterAnEdit(lines, log), 0);
  ExpectTheEditKeptAndTheSourceUntouched(ReadText(log));
}

}  // namespace
