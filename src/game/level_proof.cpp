/*
 * Plays a level headless several times and collects whatever goes wrong as a list of problems.
 * ProveLevel starts with the route check's messages, then plays the authored strokes, no strokes,
 * and one straight line per naive offset, each through PlayLevel on content that holds only the
 * level under proof. An empty list makes the proof ok; the report is filled in either way.
 */
#include "game/level_proof.h"

#include <sstream>
#include <vector>

#include "game/headless/headless_game.h"
#include "game/level_file.h"
#include "game/level_route_check.h"
#include "game/templates/soldiers_parent_template.h"
#include "game/templates/tower_template.h"

namespace tc {
namespace {

// Sideways offsets of the naive digs: straight through the middle and a trench's width either side.
constexpr float kNaiveOffsets[] = {-2.0f, 0.0f, 2.0f};

struct Play {
  std::string state;
  double seconds = 0.0;
  int stars = 0;
  int soldiersAtWin = 0;
  int soldiersMax = 0;
};

// The first match wins. Without one the answer is the origin, so the naive digs still have two
// ends; a missing tower has by then been reported by CheckLevelRoute.
glm::vec2 PlanarOf(const LevelDefinition& level, const char* templateName) {
  for (const LevelObject& object : level.objects)
    if (object.templateName == templateName) return {object.position.x, object.position.z};
  return glm::vec2(0.0f);
}

}  // namespace

// Counts the .json files whose names sort before this one: "03.json" beside "01.json", "02.json"
// and "04.json" gets 2. The file itself is not counted, so it need not exist.
int PlayIndex(const std::filesystem::path& file) {
  int index = 0;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields no entries and the index stays 0
  // instead of an exception. A bare file name has an empty parent path, hence the ".".
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.path().filename() < file.filename())
      ++index;
  return index;
}

namespace {

// Plays the level alone, from the menu and a fresh store: play is tapped, then the strokes are
// dug, until the level is won or lost or its time is up.
Play PlayLevel(const GameContent& content, int playIndex, std::vector<SolutionStroke> strokes) {
  const LevelDefinition& level = content.levels.front();
  GameOptions options;
  // The level spawner plays index modulo the number of levels: with one level, this one.
  options.level = playIndex;
  options.solution = true;
  options.strokes = std::move(strokes);
  // The level's own time is the limit for naive and idle runs too; untilOver lets a run end
  // sooner.
  options.seconds = level.solutionSeconds;
  options.untilOver = true;
  options.ads = "none";
  std::ostringstream trace;
  const engine::OrderedJson outcome = PlayHeadless(options, content, trace).outcome;
  return {outcome["state"].get<std::string>(), outcome["seconds"].get<double>(), outcome["stars"].get<int>(),
          outcome["soldiersAtWin"].get<int>(), outcome["soldiersMax"].get<int>()};
}

engine::OrderedJson Report(const Play& play) {
  return {{"state", play.state}, {"seconds", play.seconds}};
}

}  // namespace

LevelProof ProveLevel(const std::filesystem::path& file) { return ProveLevel(LoadLevelFile(file), PlayIndex(file)); }

LevelProof ProveLevel(const LevelDefinition& level, int playIndex) {
  GameOptions defaults;
  defaults.ads = "none";
  // Loaded once and then cut down to the one level, so all five plays share the same content.
  GameContent content = LoadGameContent(defaults);
  content.levels = {level};
  std::vector<std::string> problems = CheckLevelRoute(level);

  const Play solution = PlayLevel(content, playIndex, level.solution);
  if (solution.state != "LEVELCOMPLETE" || solution.stars != 3)
    problems.push_back("its solution ends in " + solution.state + " with " + std::to_string(solution.stars) +
                       " stars after " + std::to_string(solution.seconds) + " s, not a three-star win");

  // Only a win is a problem here; losing or running out of time is fine.
  const Play idle = PlayLevel(content, playIndex, {});
  if (idle.state == "LEVELCOMPLETE") problems.push_back("it is won without digging");

  const glm::vec2 start = PlanarOf(level, kSoldiersParentTemplate);
  const glm::vec2 tower = PlanarOf(level, kTowerTemplate);
  engine::OrderedJson naive = engine::OrderedJson::array();
  for (const float offset : kNaiveOffsets) {
    const glm::vec2 shift(offset, 0.0f);
    // The shift moves both ends along x only. A crowd at (0, -10) and a tower at (0, 40) with
    // offset -2 give a line from (-2, -10) to (-2, 40).
    const Play play = PlayLevel(content, playIndex, {{start + shift, tower + shift}});
    // A win and a loss both count as an end. The message cuts the offset to four characters: -2
    // reads "-2.0" and 2 reads "2.00".
    if (play.state != "LEVELCOMPLETE" && play.state != "GAMEOVER")
      problems.push_back("a straight dig at offset " + std::to_string(offset).substr(0, 4) +
                         " is still in " + play.state + " when its time is up");
    engine::OrderedJson line = Report(play);
    line["offset"] = offset;
    naive.push_back(line);
  }

  // Counts unwatched groups as well; the number goes into the report and does not affect ok.
  int enemies = 0;
  for (const LevelObject& object : level.objects)
    if (object.values.contains("enemies")) enemies += static_cast<int>(object.values["enemies"].size());

  engine::OrderedJson solutionReport = Report(solution);
  solutionReport["stars"] = solution.stars;
  solutionReport["crowdAtTower"] = solution.soldiersAtWin;
  solutionReport["crowdMost"] = solution.soldiersMax;
  LevelProof proof;
  proof.ok = problems.empty();
  proof.report = {{"level", level.file.filename().string()},
                  {"name", level.name},
                  {"playIndex", playIndex},
                  {"ok", proof.ok},
                  {"seconds", level.solutionSeconds},
                  {"enemies", enemies},
                  {"solution", solutionReport},
                  {"idle", Report(idle)},
                  {"naive", naive},
                  {"problems", problems}};
  return proof;
}

}  // namespace tc
