#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/headless/headless_game.h"

namespace {

struct Play {
  engine::Json outcome;
  std::vector<engine::Json> trace;

  bool Has(const std::string& event) const {
    return std::any_of(trace.begin(), trace.end(), [&](const engine::Json& l) { return l["event"] == event; });
  }
};

// Plays the first shipped level from the menu: play is tapped, then the strokes are dug.
Play PlayFirstLevel(std::vector<std::vector<glm::vec2>> strokes, float seconds) {
  tc::GameOptions options;
  options.level = 0;
  options.solution = options.trace = options.untilOver = true;
  options.strokes = std::move(strokes);
  options.seconds = seconds;
  options.ads = "none";
  std::ostringstream out;
  Play play;
  play.outcome = engine::Json::parse(tc::PlayHeadless(options, tc::LoadGameContent(options), out).outcome.dump());
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) play.trace.push_back(engine::Json::parse(line));
  return play;
}

// The two digs measured to leave the first level running for ever: a stroke to the level's rim,
// after which the crowd walked off the ground; and a trench that passed the enemies more than a
// detection radius away and led the crowd to the closed castle. Both must now end the level.
TEST(SoftLocks, ADigToTheRimOrPastTheEnemiesEndsTheLevel) {
  const struct {
    const char* dig;
    std::vector<glm::vec2> stroke;
  } cases[] = {
      {"to the rim", {{0.0f, -1.5f}, {0.0f, 3.0f}, {6.0f, 3.0f}}},
      {"past the enemies, beside the castle's gateway", {{0.0f, -1.5f}, {3.6f, 2.0f}, {3.6f, 27.0f}}},
  };
  for (const auto& c : cases) {
    const Play play = PlayFirstLevel({c.stroke}, 60.0f);
    const std::string state = play.outcome["state"];
    EXPECT_TRUE(state == "GAMEOVER" || state == "LEVELCOMPLETE") << c.dig << ": still " << state;
  }
}

TEST(SoftLocks, RestartReloadsTheLevelInPlayWithNoAdvertisement) {
  tc::GameOptions options;
  options.level = 2;
  options.seconds = 3.0f;
  options.trace = true;
  options.ads = "none";
  const auto script = std::filesystem::temp_directory_path() / "tc-restart-script.jsonl";
  {
    std::ofstream file(script);
    file << "{\"frame\": 5, \"tap\": \"play\"}\n{\"frame\": 60, \"tap\": \"restart\"}\n";
  }
  options.scriptFile = script.string();
  std::ostringstream out;
  const engine::OrderedJson outcome = tc::PlayHeadless(options, tc::LoadGameContent(options), out).outcome;
  std::filesystem::remove(script);
  std::vector<std::string> states, ads;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const engine::Json json = engine::Json::parse(line);
    if (json["event"] == "state") states.push_back(json["state"]);
    // The reloaded scene asks for its banner and float ad as any scene start does; retry would
    // ask for the interstitials "cpat" and "nat" too.
    if (json["event"] == "ad" && json["frame"].get<int>() >= 60 && json["key"] != "flo" && json["key"] != "ban")
      ads.push_back(json.dump());
  }
  EXPECT_EQ(states, (std::vector<std::string>{"GAME", "MENU"}));
  EXPECT_TRUE(ads.empty()) << ads.front();
  EXPECT_EQ(outcome["storedLevel"], 2);
  EXPECT_EQ(outcome["tutorialStep"], 0);
  EXPECT_EQ(outcome["soldiers"], 6) << "the level's crowd placed anew";
}

}  // namespace
