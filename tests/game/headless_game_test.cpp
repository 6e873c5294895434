#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "game/headless/headless_game.h"
#include "game/level_file.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace {

// The result of one run: text is the raw output, while trace and outcome are the same output
// parsed line by line. The outcome stays null when the run printed nothing, so tests of refused
// input look at text and errors instead.
struct Play {
  int exitCode = 0;
  std::vector<engine::Json> trace;
  engine::Json outcome;
  std::string text;
  std::string errors;

  // Reads the event field without checking that it exists, which holds because RunGame puts a line
  // into trace only if it has that field.
  bool Has(const std::string& event) const {
    return std::any_of(trace.begin(), trace.end(), [&](const engine::Json& l) { return l["event"] == event; });
  }
};

Play RunGame(const tc::GameOptions& options) {
  std::ostringstream out, err;
  Play play;
  play.exitCode = tc::RunHeadlessGame(options, out, err);
  play.text = out.str();
  play.errors = err.str();
  std::istringstream lines(play.text);
  for (std::string line; std::getline(lines, line);) {
    // Every output line must be JSON, since parse throws on anything else. A line with an event
    // field joins the trace in order, and a line without one is the outcome, the last such line
    // winning.
    engine::Json json = engine::Json::parse(line);
    if (json.contains("event")) play.trace.push_back(json);
    else play.outcome = json;
  }
  return play;
}

std::vector<tc::LevelDefinition> ShippedLevels() {
  return tc::LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels");
}

// One test per shipped level, so that the levels play side by side.
std::vector<int> ShippedLevelIndices() {
  std::vector<int> indices(ShippedLevels().size());
  // The parameters are level numbers from 0, so three levels give 0, 1 and 2, and each doubles as
  // the index into ShippedLevels and as options.level.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  return indices;
}

class EveryLevel : public testing::TestWithParam<int> {};

// Plays the level twice with the same time limit: first with its stored solution, which must win
// with three stars and no enemies left, then with no input, which must reach neither a gate nor
// the end. The second run shows that the win comes from the digging and not from waiting.
TEST_P(EveryLevel, IsWonWithItsSolutionWithinItsTimeAndNotWithoutDigging) {
  const auto levels = ShippedLevels();
  // Guards against a folder that loads only in part, which would otherwise pass with fewer levels
  // tested.
  ASSERT_GE(levels.size(), 3u);
  const size_t i = static_cast<size_t>(GetParam());
  tc::GameOptions options;
  options.level = GetParam();
  // The solution's own time is the limit, so a win that comes later than the level promises counts
  // as a failure.
  options.seconds = levels[i].solutionSeconds;
  options.trace = true;
  options.solution = true;
  // The play stops at its end, not at its time.
  options.untilOver = true;
  const Play won = RunGame(options);
  ASSERT_EQ(won.exitCode, 0) << won.errors;
  const auto tower = std::find_if(won.trace.begin(), won.trace.end(),
                                  [](const engine::Json& l) { return l["event"] == "towerComplete"; });
  // This must stop the test, because the iterator is dereferenced on the next line.
  ASSERT_NE(tower, won.trace.end()) << levels[i].name << " not won with its solution:\n" << won.text;
  EXPECT_EQ((*tower)["stars"], 3);
  EXPECT_TRUE(won.Has("levelComplete"));
  EXPECT_EQ(won.outcome["state"], "LEVELCOMPLETE");
  EXPECT_EQ(won.outcome["enemiesLeft"], 0);
  EXPECT_GT(won.outcome["coins"].get<int>(), 0);

  options.solution = false;
  // The idle run has to last its full time, so that a late win without digging would still be
  // seen.
  options.untilOver = false;
  const Play idle = RunGame(options);
  EXPECT_FALSE(idle.Has("levelComplete")) << levels[i].name << " won without digging";
  EXPECT_FALSE(idle.Has("towerComplete"));
  EXPECT_FALSE(idle.Has("gate"));
}
INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevel, testing::ValuesIn(ShippedLevelIndices()));

TEST(HeadlessGame, TheSameSeedAndInputPlayTheSameGameByteForByte) {
  tc::GameOptions options;
  options.level = 1;
  options.seconds = 20;
  options.solution = options.trace = true;
  options.seed = 7;
  const Play first = RunGame(options);
  const Play second = RunGame(options);
  // With the trace on, equal text means that the events, their frames and the outcome all match,
  // not just the final result.
  EXPECT_EQ(first.text, second.text);
  // Shows that the crowd got as far as a gate, so the two texts are not equal merely because
  // nothing happened.
  EXPECT_TRUE(first.Has("gate"));
}

// The script alone drives the session, as no level or solution is set. Levels count from 0, so a
// stored level of 1 is the second one, and the run must end back in the menu with the win already
// saved.
TEST(HeadlessGame, ANewPlayersFirstSessionEndsOnTheNextLevelWithTheTutorialDone) {
  tc::GameOptions options;
  options.scriptFile = std::string(TC_TEST_DATA_DIR) + "/game/first_session.jsonl";
  options.seconds = 27;
  options.trace = true;
  const Play play = RunGame(options);
  ASSERT_EQ(play.exitCode, 0) << play.errors;
  EXPECT_TRUE(play.Has("towerComplete"));
  EXPECT_EQ(play.outcome["state"], "MENU");
  EXPECT_EQ(play.outcome["storedLevel"], 1);
  EXPECT_EQ(play.outcome["tutorialStep"], 4);
  EXPECT_EQ(play.outcome["popLevel"], 2);
  // 70 from the coin offer, 20 + 50 for the two crowd upgrades, 10 for each of the three guards.
  EXPECT_EQ(play.outcome["coins"], 30);
}

TEST(HeadlessGame, APlayersConsoleStaysQuietThroughAFirstSessionAndAWonLevel) {
  std::vector<std::string> shown, debug;
  engine::SetLogSink([&](engine::LogLevel level, std::string_view line) {
    (level == engine::LogLevel::Debug ? debug : shown).emplace_back(line);
  });
  tc::GameOptions firstSession;
  firstSession.scriptFile = std::string(TC_TEST_DATA_DIR) + "/game/first_session.jsonl";
  firstSession.seconds = 27;
  tc::GameOptions wonLevel;
  wonLevel.level = 0;
  wonLevel.solution = true;
  wonLevel.seconds = 30;
  for (const tc::GameOptions& options : {firstSession, wonLevel}) EXPECT_EQ(RunGame(options).exitCode, 0);
  engine::SetLogSink({});
  EXPECT_EQ(shown, std::vector<std::string>{});
  // The plain lines are still there for whoever debugs.
  for (const char* line : {"Die:", "Step0", "Step1", "DD600"})
    EXPECT_NE(std::find(debug.begin(), debug.end(), line), debug.end()) << line;
}

TEST(HeadlessGame, AScriptsPixelsPlayTheSameOnAScreenOfAnotherSize) {
  // A press and release on the play button, in the pixels of the 1080 × 1920 screen scripts are
  // written for.
  const auto script = std::filesystem::temp_directory_path() / "tc-pixel-script.jsonl";
  // The temporary stream closes at the end of the statement, so the script is fully on disk before
  // the game reads it.
  std::ofstream(script) << "{\"frame\": 5, \"down\": [540, 760]}\n{\"frame\": 6, \"up\": true}\n";
  tc::GameOptions options;
  options.scriptFile = script.string();
  options.seconds = 0.5f;
  options.trace = true;
  const Play reference = RunGame(options);
  // At half the size the scripted point 540, 760 has to land at 270, 380. Taken unscaled, x = 540
  // would lie at the right edge of this screen and miss the button, leaving the state at MENU.
  options.size = glm::ivec2(540, 960);
  const Play smaller = RunGame(options);
  std::filesystem::remove(script);
  EXPECT_EQ(reference.outcome["state"], "GAME");
  EXPECT_EQ(smaller.outcome["state"], "GAME");
}

TEST(HeadlessGame, ABadScriptLineIsNamedAndNothingIsPlayed) {
  const auto script = std::filesystem::temp_directory_path() / "tc-bad-script.jsonl";
  {
    // The inner block closes the stream, and so writes the file out, before the run opens it.
    std::ofstream out(script);
    // The first line is valid and the second is not. Since no output may appear, the whole script
    // has to be checked before its first frame is played.
    out << "{\"frame\": 3, \"tap\": \"play\"}\n{\"frame\": 4, \"fly\": true}\n";
  }
  tc::GameOptions options;
  options.scriptFile = script.string();
  const Play play = RunGame(options);
  std::filesystem::remove(script);
  EXPECT_EQ(play.exitCode, 2);
  EXPECT_NE(play.errors.find("line 2: unknown field \"fly\""), std::string::npos) << play.errors;
  EXPECT_TRUE(play.text.empty());
}

// With the simulated layer shown, a script watches a rewarded video (the menu's double attack)
// and taps its close control after its end; each fault preset changes when, or whether, the
// reward comes.
TEST(HeadlessGame, EveryAdFaultPresetIsSelectableAndShowsInWhenTheRewardComes) {
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's script.
  const auto script =
      std::filesystem::temp_directory_path() / ("tc-watch-video-" + std::to_string(getpid()) + ".jsonl");
  // At 60 frames a second the video is asked for at 2 seconds and closed at 6, and the run ends at
  // 7. That leaves 60 frames after the close for a late reward to show up.
  constexpr int kCloseFrame = 360;
  std::ofstream(script) << "{\"frame\": 120, \"tap\": \"doubleAtt\"}\n{\"frame\": " << kCloseFrame
                        << ", \"tap\": \"adVideoClose\"}\n";
  enum class Reward { BeforeClose, AfterClose, Never };
  // CloseTwice still expects a single reward: the size check below fails if the second close pays
  // again.
  const std::pair<const char*, Reward> cases[] = {
      {"None", Reward::BeforeClose},   {"RewardAfterClose", Reward::AfterClose}, {"CloseTwice", Reward::BeforeClose},
      {"NoClose", Reward::BeforeClose}, {"NoFill", Reward::Never},              {"LateFailure", Reward::Never},
  };
  for (const auto& [fault, reward] : cases) {
    SCOPED_TRACE(fault);
    tc::GameOptions options;
    options.ads = "sim";
    options.channel = "OPPO";
    options.adFault = fault;
    options.scriptFile = script.string();
    options.trace = true;
    options.seconds = 7.0f;
    const Play play = RunGame(options);
    ASSERT_EQ(play.exitCode, 0) << play.errors;
    std::vector<int> paidAt;
    // Only ad lines that carry a callback for the video count as a payment; other ad lines are
    // passed over.
    for (const engine::Json& line : play.trace)
      if (line["event"] == "ad" && line.contains("callback") && line["key"] == "video") paidAt.push_back(line["frame"]);
    if (reward == Reward::Never) {
      EXPECT_TRUE(paidAt.empty()) << play.text;
      continue;
    }
    // Exactly one payment is required, which also makes the calls of front below valid.
    ASSERT_EQ(paidAt.size(), 1u) << play.text;
    // Both comparisons are strict, so a reward on frame 360 itself fails either way.
    if (reward == Reward::BeforeClose) EXPECT_LT(paidAt.front(), kCloseFrame);
    else EXPECT_GT(paidAt.front(), kCloseFrame);
  }
  std::filesystem::remove(script);
}

TEST(HeadlessGame, AnUnknownAdFaultOrOneWithoutTheSimulatedLayerIsRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"sim", "--ad-fault: unknown preset \"Slow\" (None, RewardAfterClose, CloseTwice, NoClose, NoFill, LateFailure)"},
      {"none", "--ad-fault: the fault presets belong to the simulated layer; add --ads sim"},
  };
  for (const auto& [ads, message] : cases) {
    tc::GameOptions options;
    options.ads = ads;
    // Without the simulated layer a valid preset is used, so the refusal can only be about the
    // missing layer and not about the name.
    options.adFault = ads == "sim" ? "Slow" : "NoFill";
    const Play play = RunGame(options);
    EXPECT_EQ(play.exitCode, 2);
    // The error output is compared in full, so the program's prefix, the list of presets and the
    // single line end are all part of what is checked.
    EXPECT_EQ(play.errors, "trenchcrowd: " + message + "\n");
    EXPECT_TRUE(play.text.empty());
  }
}

// Options that are not a sane time, a store that is a folder and a script naming no key are each
// refused with exit 2 and a message, before anything is played.
TEST(HeadlessGame, InsaneTimesAndInputsAreRefusedWithExit2) {
  const auto script = std::filesystem::temp_directory_path() / "tc-unknown-key.jsonl";
  std::ofstream(script) << "{\"frame\": 3, \"key\": \"Hyper\"}\n";
  const auto farDig = std::filesystem::temp_directory_path() / "tc-far-dig.jsonl";
  // 1e300 is a finite double but far beyond the range of a float, so the limit has to be applied
  // before the value is narrowed.
  std::ofstream(farDig) << "{\"frame\": 3, \"dig\": [[0, 0], [0, 1e300]]}\n";
  struct Case {
    std::function<void(tc::GameOptions&)> set;
    const char* message;
  };
  // Each case changes one field of otherwise default options, so the refusal can come only from
  // that field. NaN needs its own case because it compares false with both limits, and a plain
  // test for too small or too large would let it through.
  const std::vector<Case> cases = {
      {[](auto& o) { o.frameTime = std::nanf(""); }, "--frame-time: must be from 0.001 to 1, found nan"},
      {[](auto& o) { o.frameTime = INFINITY; }, "--frame-time: must be from 0.001 to 1, found inf"},
      {[](auto& o) { o.frameTime = 1e-30f; }, "--frame-time: must be from 0.001 to 1, found 1e-30"},
      {[](auto& o) { o.seconds = 1e9f; }, "--seconds: must be from 0 to 3600, found 1e+09"},
      {[](auto& o) { o.seconds = std::nanf(""); }, "--seconds: must be from 0 to 3600, found nan"},
      {[](auto& o) { o.prefsFile = std::filesystem::temp_directory_path().string(); }, "is a folder, not a store file"},
      {[&](auto& o) { o.scriptFile = script.string(); }, "line 1: unknown key \"Hyper\""},
      {[&](auto& o) { o.scriptFile = farDig.string(); }, "line 1: \"dig\" must be [number, number], each within 1000000 of 0"},
  };
  for (const Case& c : cases) {
    tc::GameOptions options;
    c.set(options);
    const Play play = RunGame(options);
    EXPECT_EQ(play.exitCode, 2) << c.message;
    EXPECT_NE(play.errors.find(c.message), std::string::npos) << play.errors;
    EXPECT_TRUE(play.text.empty());
  }
  std::filesystem::remove(script);
  std::filesystem::remove(farDig);
}

// A player's store with out-of-range values plays with each corrected and keeps the rest.
TEST(HeadlessGame, AStoreWithBadValuesIsCorrectedKeyByKeyAndKept) {
  const auto store = std::filesystem::temp_directory_path() / "tc-bad-store.json";
  std::ofstream(store) << R"({"ints": {"LEVEL": -3, "PopLevel": 100000, "AttLevel": -4, "COINS": 250, "Step": 4},
                              "floats": {"DTime": 1e12}})";
  tc::GameOptions options;
  options.prefsFile = store.string();
  options.seconds = 0.5f;
  const Play play = RunGame(options);
  ASSERT_EQ(play.exitCode, 0) << play.errors;
  EXPECT_EQ(play.outcome["storedLevel"], 0);
  EXPECT_EQ(play.outcome["popLevel"], 300);
  EXPECT_EQ(play.outcome["attLevel"], 0);
  EXPECT_EQ(play.outcome["coins"], 250);
  EXPECT_EQ(play.outcome["tutorialStep"], 4);
  EXPECT_NEAR(play.outcome["rewardBoxSeconds"].get<double>(), 599.5, 0.05);
  // The end of the run is a quit: the box's time left is in the file.
  std::ifstream in(store);
  const engine::Json kept = engine::Json::parse(in);
  EXPECT_NEAR(kept["floats"]["DTime"].get<double>(), 599.5, 0.05);
  EXPECT_TRUE(engine::Preferences::DamagedCopies(store).empty());
  std::filesystem::remove(store);
}

}  // namespace
