#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_session.h"
#include "platform/core/headless_runner.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "virtual_display.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Where a person's finger goes to play level 0: the play button, then the solution's stroke, as
// the headless game's finger drags it through the moving camera, frame by frame. Window points
// (origin at the top left).
struct Gesture {
  glm::ivec2 play{0};
  long playFrame = 0;
  long pressFrame = 0;
  std::vector<glm::ivec2> drag;  // one point a frame from the press to the release
};

glm::ivec2 WindowPoint(glm::vec2 screen) {
  return {static_cast<int>(std::lround(screen.x)), kHeight - static_cast<int>(std::lround(screen.y))};
}

Gesture SolutionGesture() {
  tc::GameOptions options;
  options.level = 0;
  options.solution = true;
  options.size = glm::ivec2(kWidth, kHeight);
  const tc::GameContent content = tc::LoadGameContent(options);
  std::ostringstream trace;
  tc::GameSession session(options, content, trace);
  engine::HeadlessRunner runner(session.world());
  session.Start();
  Gesture gesture;
  const engine::Input& input = session.world().input();
  for (int frame = 1; frame < 3000; ++frame) {
    session.BeforeFrame(runner.frameTime());
    runner.Step();
    session.AfterFrame();
    if (input.pointerWentDown() && input.pointerWentUp()) {
      gesture.play = WindowPoint(input.pointerPosition());
      gesture.playFrame = frame;
    } else if (input.pointerWentDown()) {
      gesture.pressFrame = frame;
      gesture.drag.push_back(WindowPoint(input.pointerPosition()));
    } else if (input.pointerHeld()) {
      gesture.drag.push_back(WindowPoint(input.pointerPosition()));
    } else if (input.pointerWentUp()) {
      return gesture;
    }
  }
  ADD_FAILURE() << "the solution's stroke never ended";
  return gesture;
}

// A shell script that starts the game in the window and plays it with xdotool like a person:
// wait for the window and its menu, focus it, click play, once the game is on press and drag the
// stroke at the game's pace, let go, and once the trace says the level is complete, press Escape
// to close the game.
std::string PlayScript(const Gesture& gesture, const fs::path& folder) {
  const auto seconds = [](long frames) { return std::to_string(static_cast<double>(frames) / 60.0); };
  std::ostringstream s;
  s << "set -u\n"
    // Under the sanitizers the game's leak check is left to the in-process tests: in a process of
    // its own Mesa's driver is unloaded before the check and its allocations cannot be named.
    << "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" MESA_SHADER_CACHE_DIR=" << folder / "mesa" << ' ' << TC_GAME_BINARY << " --level 0 --trace --seconds 45 --prefs "
    << folder / "prefs.json" << " >" << folder / "trace.jsonl" << " 2>" << folder / "log.txt" << " &\n"
    << "game=$!\n"
    << "w=$(xdotool search --sync --pid $game --name '^Trenchcrowd$' | head -n 1)\n"
    << "xdotool windowfocus --sync \"$w\"\n"
    // As a person waits to see the menu before pressing play.
    << "for i in $(seq 300); do grep -q '\"state\":\"MENU\"' " << folder / "trace.jsonl" << " && break; sleep 0.1; done\n"
    << "sleep 0.5\n"
    << "xdotool mousemove --window \"$w\" " << gesture.play.x << ' ' << gesture.play.y << " click 1\n"
    // And sees the game begin before digging (a press in the same frame as the tap would take its
    // place).
    << "for i in $(seq 300); do grep -q '\"state\":\"GAME\"' " << folder / "trace.jsonl" << " && break; sleep 0.1; done\n"
    << "sleep " << seconds(gesture.pressFrame - gesture.playFrame) << "\n"
    << "xdotool mousemove --window \"$w\" " << gesture.drag.front().x << ' ' << gesture.drag.front().y << " mousedown 1";
  for (size_t i = 1; i < gesture.drag.size(); ++i)
    s << " sleep 0.0167 mousemove --window \"$w\" " << gesture.drag[i].x << ' ' << gesture.drag[i].y;
  // Held a little longer at the end, in case the game's frames fell behind the drag's.
  s << " sleep 1.5 mouseup 1\n"
    << "for i in $(seq 400); do grep -q LEVELCOMPLETE " << folder / "trace.jsonl" << " && break; sleep 0.1; done\n"
    << "sleep 0.5\n"
    << "xdotool key Escape\n"
    << "wait $game\n";
  return s.str();
}

TEST(WindowPlay, APersonWinsLevelZeroInTheWindowWithTheMouseAndClosesItWithEscape) {
  if (!tc_test::CanDriveWindows()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const Gesture gesture = SolutionGesture();
  ASSERT_GT(gesture.drag.size(), 10u);
  const fs::path folder = fs::temp_directory_path() / ("tc_window_play_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "play.sh") << PlayScript(gesture, folder);
  EXPECT_EQ(tc_test::RunOnVirtualDisplay(folder / "play.sh"), 0);

  std::ifstream traceFile(folder / "trace.jsonl");
  std::vector<std::string> events;
  engine::Json outcome;
  for (std::string line; std::getline(traceFile, line);) {
    const engine::Json json = engine::Json::parse(line);
    if (json.contains("event")) events.push_back(json["event"].get<std::string>() + ":" + json.value("state", ""));
    else outcome = json;
  }
  std::ifstream log(folder / "log.txt");
  const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_THAT(logText, testing::HasSubstr("video: driver x11"));
  EXPECT_THAT(events, testing::Contains("state:GAME"));
  EXPECT_THAT(events, testing::Contains("towerComplete:"));
  EXPECT_THAT(events, testing::Contains("frameTimes:"));
  EXPECT_EQ(outcome.value("state", ""), "LEVELCOMPLETE") << logText;
  EXPECT_GT(outcome.value("cylindersLit", 0), 0);
  // Escape closed the game well before its time was up.
  EXPECT_LT(outcome.value("seconds", 99.0), 40.0);
  if (HasFailure()) ADD_FAILURE() << "the play's script, trace and log are kept in " << folder;
  else fs::remove_all(folder);
}

// The system ends the game as a person closing it would: SIGTERM once the menu shows, and the
// game is gone within 2 s with exit code 0, having saved its store, printed its outcome and kept
// the window's place, which only an orderly quit does.
TEST(WindowPlay, TheTerminateSignalQuitsTheGameAndSavesItsStore) {
  if (!tc_test::CanDriveWindows()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const fs::path folder = fs::temp_directory_path() / ("tc_window_term_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path trace = folder / "trace.jsonl";
  std::ostringstream s;
  s << "set -u\n"
    << "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" MESA_SHADER_CACHE_DIR=" << folder / "mesa" << ' ' << TC_GAME_BINARY
    << " --level 2 --trace --seconds 40 --prefs " << folder / "prefs.json" << " >" << trace << " 2>"
    << folder / "log.txt" << " &\n"
    << "game=$!\n"
    << "xdotool search --sync --pid $game --name '^Trenchcrowd$' >/dev/null\n"
    // Once the first frame is shown: the first one, shaders compiled, may take seconds on a busy machine.
    << "for i in $(seq 300); do grep -q 'first frame shown' " << folder / "log.txt" << " && break; sleep 0.1; done\n"
    << "kill -TERM $game\n"
    << "for i in $(seq 40); do kill -0 $game 2>/dev/null || break; sleep 0.05; done\n"
    << "if kill -0 $game 2>/dev/null; then echo 'still running 2 s after SIGTERM'; kill -KILL $game; exit 9; fi\n"
    << "wait $game\n";
  std::ofstream(folder / "term.sh") << s.str();
  EXPECT_EQ(tc_test::RunOnVirtualDisplay(folder / "term.sh"), 0);

  std::ifstream traceFile(trace);
  engine::Json outcome;
  for (std::string line; std::getline(traceFile, line);)
    if (const engine::Json json = engine::Json::parse(line); !json.contains("event")) outcome = json;
  EXPECT_EQ(outcome.value("state", ""), "MENU");
  EXPECT_EQ(engine::Preferences(folder / "prefs.json").GetInt("LEVEL"), 2);
  EXPECT_TRUE(fs::exists(folder / "window.json"));
  if (HasFailure()) ADD_FAILURE() << "the run's script, trace and log are kept in " << folder;
  else fs::remove_all(folder);
}

}  // namespace
