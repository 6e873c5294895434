#include "game/level_file.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "game/level_numbers.h"
#include "platform/core/atomic_file.h"
#include "platform/core/usable_cpus.h"
#include "game/level_objects.h"
#include "game/templates/ground_template.h"
#include "game/templates/soldiers_parent_template.h"
#include "terrain/terrain_data_error.h"
#include "terrain/terrain_json.h"

namespace tc {
namespace {

[[noreturn]] void Bad(const std::string& field, const std::string& problem) {
  throw std::invalid_argument(field + ": " + problem);
}

// Optional fields left out keep LevelObject's defaults: an empty name, a zero position, no turn
// and an empty values object.
LevelObject ReadObject(const engine::Json& json, const std::string& field) {
  RequireOnlyFields(json, field, {"template", "name", "position", "yaw", "values"});
  LevelObject object;
  object.templateName = ReadLevelText(RequireMember(json, field, "template"), field + ".template");
  if (json.contains("name")) object.name = ReadLevelText(json["name"], field + ".name");
  if (json.contains("position")) object.position = ReadLevelPosition(json["position"], field + ".position");
  if (json.contains("yaw"))
    object.yawDegrees =
        ReadLevelNumber(json["yaw"], field + ".yaw", -LevelLimits::kMaxYawDegrees, LevelLimits::kMaxYawDegrees);
  if (json.contains("values")) {
    if (!json["values"].is_object()) Bad(field + ".values", "expected an object");
    object.values = json["values"];
  }
  const LevelObjectKind* kind = FindLevelObjectKind(object.templateName);
  if (!kind) Bad(field + ".template", "no such level object \"" + object.templateName + "\"");
  try {
    // Runs even when the level gave no values, so a kind can refuse an object that lacks one it
    // needs. For objects[2], a message ".amount: expected ..." becomes "objects[2].values.amount:
    // expected ...", which is why the kind's text has to begin with the dot.
    kind->validate(object.values);
  } catch (const std::invalid_argument& e) {
    // The kind's message starts with the value's own field, e.g. ".amount: expected ...".
    throw std::invalid_argument(field + ".values" + e.what());
  }
  return object;
}

SolutionStroke ReadStroke(const engine::Json& json, const std::string& field) {
  // One point is enough: Finger plays such a stroke as a press and a release in place.
  if (!json.is_array() || json.empty()) Bad(field, "expected a list of [x, z] points");
  SolutionStroke stroke;
  for (size_t i = 0; i < json.size(); ++i) stroke.push_back(ReadLevelGroundPoint(json[i], field + "[" + std::to_string(i) + "]"));
  return stroke;
}

// Grids the mesh and the physics can hold: a few, of sane cells. Read before the terrain reader
// decodes any cell, so a grid the game cannot hold costs nothing.
void CheckTerrainSettings(const engine::Json& terrain) {
  using namespace LevelLimits;
  // A terrain of the wrong shape passes here and is left to TerrainGeneratorDataFromJson, which
  // ReadLevel calls next.
  if (!terrain.is_object() || !terrain.contains("terrainSettings") || !terrain["terrainSettings"].is_object()) return;
  const engine::Json& settings = terrain["terrainSettings"];
  const std::string field = "terrain.terrainSettings";
  // Applies check to one setting and returns its value, or a zero of the same type when the
  // setting is absent. A missing count thus makes the product below 0, and the cell limit does not
  // trip on it.
  const auto read = [&](const char* key, auto check) {
    if (settings.contains(key)) return check(settings[key], field + "." + key);
    return decltype(check(settings, field))();
  };
  const long x = read("xSubdivisions", [](auto& v, auto f) { return ReadLevelWholeNumber(v, f, 1, kMaxSubdivisions); });
  const long y = read("ySubdivisions", [](auto& v, auto f) { return ReadLevelWholeNumber(v, f, 1, kMaxSubdivisions); });
  const long size = read("gridSize", [](auto& v, auto f) { return ReadLevelWholeNumber(v, f, 2, kMaxGridSize); });
  read("gridScale", [](auto& v, auto f) { return ReadLevelNumber(v, f, kMinGridScale, kMaxGridScale); });
  // A grid has gridSize squared cells, so 2 by 3 grids of size 10 come to 2 * 3 * 10 * 10 = 600.
  // The limits on the single settings do not bound this total tightly enough by themselves.
  if (x * y * size * size > kMaxTerrainCells)
    Bad(field, "at most " + std::to_string(kMaxTerrainCells) + " cells in all grids, found " +
                   std::to_string(x * y * size * size));
}

// A level the game can play: one crowd root and a floor for the crowd to run on.
void CheckPlayable(const std::vector<LevelObject>& objects) {
  const auto count = [&](const char* templateName) {
    return std::count_if(objects.begin(), objects.end(),
                         [&](const LevelObject& o) { return o.templateName == templateName; });
  };
  // A second crowd root is refused just as a missing one is, while several floors are accepted.
  if (count(kSoldiersParentTemplate) != 1)
    Bad("objects", std::string("needs exactly one \"") + kSoldiersParentTemplate + "\" (the crowd), found " +
                       std::to_string(count(kSoldiersParentTemplate)));
  if (count(kTrenchFloorTemplate) == 0)
    Bad("objects", std::string("needs a \"") + kTrenchFloorTemplate + "\" (the ground the crowd runs on)");
}

LevelDefinition ReadLevel(const engine::Json& json) {
  RequireOnlyFields(json, "", {"name", "terrain", "objects", "solution"});
  LevelDefinition level;
  level.name = ReadLevelText(RequireMember(json, "", "name"), "name");
  const engine::Json& terrain = RequireMember(json, "", "terrain");
  CheckTerrainSettings(terrain);
  try {
    // The terrain is shared and const, so copies of a LevelDefinition point at one set of cells.
    level.terrain = std::make_shared<const TerrainGeneratorData>(TerrainGeneratorDataFromJson(terrain, "terrain."));
  } catch (const TerrainDataError& e) {
    // ParseLevel catches std::invalid_argument, so the terrain's error is rethrown as one to get
    // the file name in front.
    throw std::invalid_argument(e.what());
  }

  const auto& objects = RequireMember(json, "", "objects");
  if (!objects.is_array()) Bad("objects", "expected a list");
  for (size_t i = 0; i < objects.size(); ++i) level.objects.push_back(ReadObject(objects[i], "objects[" + std::to_string(i) + "]"));
  CheckPlayable(level.objects);

  const auto& solution = RequireMember(json, "", "solution");
  RequireOnlyFields(solution, "solution", {"strokes", "seconds"});
  const auto& strokes = RequireMember(solution, "solution", "strokes");
  if (!strokes.is_array()) Bad("solution.strokes", "expected a list of strokes");
  // An empty list of strokes is accepted, but a stroke within it needs at least one point.
  for (size_t i = 0; i < strokes.size(); ++i)
    level.solution.push_back(ReadStroke(strokes[i], "solution.strokes[" + std::to_string(i) + "]"));
  // A whole frame at the least: a win within no time cannot be played.
  constexpr float kShortestSolution = 0.02f;
  // At 60 frames a second a frame lasts about 0.0167 s, so the lower limit of 0.02 covers one.
  level.solutionSeconds = ReadLevelNumber(RequireMember(solution, "solution", "seconds"), "solution.seconds",
                                          kShortestSolution, LevelLimits::kMaxSolutionSeconds);
  return level;
}

}  // namespace

LevelDefinition LoadLevelFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(path.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // Errors about the content carry the bare file name; the full path is used when the file cannot
  // be opened.
  const std::string file = path.filename().string();
  engine::Json json;
  try {
    json = engine::ParseJson(text.str());
  } catch (const engine::JsonError& e) {
    throw LevelFileError(file + ": not JSON (" + e.what() + ")");
  }
  LevelDefinition level = ParseLevel(json, file);
  // ParseLevel takes its source as a text for messages, so the path is filled in here. A level
  // that comes straight from ParseLevel or BuildLevel has an empty file.
  level.file = path;
  return level;
}

LevelDefinition ParseLevel(const engine::Json& json, const std::string& file) {
  try {
    if (!json.is_object()) Bad("(top)", "expected an object");
    return ReadLevel(json);
  } catch (const std::invalid_argument& e) {
    // LevelFileError is a runtime_error, not an invalid_argument, so it passes through
    // BuildLevel's own handler without gaining the source name twice.
    throw LevelFileError(file + ": " + e.what());
  }
}

std::vector<LevelDefinition> LoadLevelFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) throw LevelFileError(folder.string() + ": cannot be read (" + ec.message() + ")");
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  if (files.empty()) throw LevelFileError(folder.string() + ": holds no level file");
  // Read and checked side by side: parsing them is most of what the game does before its window
  // opens. The first bad file in name order is the one reported, as one after another would.
  std::vector<std::optional<LevelDefinition>> read(files.size());
  std::vector<std::exception_ptr> faults(files.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      try {
        read[i] = LoadLevelFile(files[i]);
      } catch (...) {
        faults[i] = std::current_exception();
      }
    }
  };
#ifdef __EMSCRIPTEN__
  // The browser page runs without threads of its own.
  const size_t helpers = 0;
#else
  const size_t helpers = std::min(static_cast<size_t>(engine::UsableCpus()), files.size()) - 1;
#endif
  std::vector<std::thread> workers;
  // Fewer helpers when the system gives no more threads: the ones there share out every file.
  try {
    for (size_t i = 0; i < helpers; ++i) workers.emplace_back(work);
  } catch (const std::system_error&) {
  }
  work();
  for (std::thread& worker : workers) worker.join();
  std::vector<LevelDefinition> levels;
  for (size_t i = 0; i < files.size(); ++i) {
    if (faults[i]) std::rethrow_exception(faults[i]);
    levels.push_back(std::move(*read[i]));
  }
  return levels;
}

// The level's terrain must be set, since it is dereferenced below. The file path is not written.
engine::Json LevelToJson(const LevelDefinition& level) {
  engine::Json objects = engine::Json::array();
  for (const LevelObject& o : level.objects) {
    engine::Json object = {{"template", o.templateName},
                           {"position", {o.position.x, o.position.y, o.position.z}}};
    // Values equal to the defaults are left out, and ReadObject puts the same ones back.
    if (!o.name.empty()) object["name"] = o.name;
    if (o.yawDegrees != 0.0f) object["yaw"] = o.yawDegrees;
    if (!o.values.empty()) object["values"] = o.values;
    objects.push_back(object);
  }
  engine::Json strokes = engine::Json::array();
  for (const SolutionStroke& stroke : level.solution) {
    engine::Json points = engine::Json::array();
    for (glm::vec2 p : stroke) points.push_back({p.x, p.y});
    strokes.push_back(points);
  }
  return {{"name", level.name},
          {"terrain", TerrainGeneratorDataToJson(*level.terrain)},
          {"objects", objects},
          {"solution", {{"strokes", strokes}, {"seconds", level.solutionSeconds}}}};
}

void ReplaceAuthoredFile(const std::filesystem::path& file, const std::string& text) {
  std::string error;
  if (!engine::WriteFileAtomically(file, text, true, error)) throw LevelFileError(error + "; the file is left as it was");
}

}  // namespace tc
