#include "game/level_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/level_objects.h"
#include "terrain/terrain_data_error.h"
#include "terrain/terrain_json.h"

namespace tc {
namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& problem) {
  throw LevelFileError(file + ": " + field + ": " + problem);
}

const engine::Json& Member(const std::string& file, const engine::Json& object, const std::string& key,
                           const std::string& field) {
  if (!object.contains(key)) Fail(file, field, "missing");
  return object[key];
}

float ReadNumber(const std::string& file, const engine::Json& value, const std::string& field) {
  if (!value.is_number()) Fail(file, field, "expected a number");
  return value.get<float>();
}

glm::vec3 ReadVec3(const std::string& file, const engine::Json& value, const std::string& field) {
  if (!value.is_array() || value.size() != 3) Fail(file, field, "expected [x, y, z]");
  return {ReadNumber(file, value[0], field + "[0]"), ReadNumber(file, value[1], field + "[1]"),
          ReadNumber(file, value[2], field + "[2]")};
}

LevelObject ReadObject(const std::string& file, const engine::Json& json, const std::string& field) {
  if (!json.is_object()) Fail(file, field, "expected an object");
  LevelObject object;
  for (const auto& [key, value] : json.items()) {
    const std::string where = field + "." + key;
    if (key == "template") {
      if (!value.is_string()) Fail(file, where, "expected a text");
      object.templateName = value.get<std::string>();
    } else if (key == "name") {
      if (!value.is_string()) Fail(file, where, "expected a text");
      object.name = value.get<std::string>();
    } else if (key == "position") {
      object.position = ReadVec3(file, value, where);
    } else if (key == "yaw") {
      object.yawDegrees = ReadNumber(file, value, where);
    } else if (key == "values") {
      if (!value.is_object()) Fail(file, where, "expected an object");
      object.values = value;
    } else {
      Fail(file, where, "unknown field");
    }
  }
  if (object.templateName.empty()) Fail(file, field + ".template", "missing");
  const LevelObjectKind* kind = FindLevelObjectKind(object.templateName);
  if (!kind) Fail(file, field + ".template", "no such level object \"" + object.templateName + "\"");
  try {
    kind->validate(object.values);
  } catch (const std::invalid_argument& e) {
    // The kind's message starts with the value's own field, e.g. ".amount: expected ...".
    throw LevelFileError(file + ": " + field + ".values" + e.what());
  }
  return object;
}

SolutionStroke ReadStroke(const std::string& file, const engine::Json& json, const std::string& field) {
  if (!json.is_array() || json.empty()) Fail(file, field, "expected a list of [x, z] points");
  SolutionStroke stroke;
  for (size_t i = 0; i < json.size(); ++i) {
    const std::string where = field + "[" + std::to_string(i) + "]";
    if (!json[i].is_array() || json[i].size() != 2) Fail(file, where, "expected [x, z]");
    stroke.push_back({ReadNumber(file, json[i][0], where), ReadNumber(file, json[i][1], where)});
  }
  return stroke;
}

}  // namespace

LevelDefinition LoadLevelFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(path.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const std::string file = path.filename().string();
  engine::Json json;
  try {
    json = engine::ParseJson(text.str());
  } catch (const engine::JsonError& e) {
    throw LevelFileError(file + ": not JSON (" + e.what() + ")");
  }
  LevelDefinition level = ParseLevel(json, file);
  level.file = path;
  return level;
}

LevelDefinition ParseLevel(const engine::Json& json, const std::string& file) {
  if (!json.is_object()) Fail(file, "(top)", "expected an object");
  for (const auto& [key, value] : json.items())
    if (key != "name" && key != "terrain" && key != "objects" && key != "solution") Fail(file, key, "unknown field");

  LevelDefinition level;
  const auto& name = Member(file, json, "name", "name");
  if (!name.is_string()) Fail(file, "name", "expected a text");
  level.name = name.get<std::string>();
  try {
    level.terrain = std::make_shared<const TerrainGeneratorData>(
        TerrainGeneratorDataFromJson(Member(file, json, "terrain", "terrain"), "terrain."));
  } catch (const TerrainDataError& e) {
    throw LevelFileError(file + ": " + e.what());
  }
  const auto& objects = Member(file, json, "objects", "objects");
  if (!objects.is_array()) Fail(file, "objects", "expected a list");
  for (size_t i = 0; i < objects.size(); ++i)
    level.objects.push_back(ReadObject(file, objects[i], "objects[" + std::to_string(i) + "]"));

  const auto& solution = Member(file, json, "solution", "solution");
  if (!solution.is_object()) Fail(file, "solution", "expected an object");
  for (const auto& [key, value] : solution.items())
    if (key != "strokes" && key != "seconds") Fail(file, "solution." + key, "unknown field");
  const auto& strokes = Member(file, solution, "strokes", "solution.strokes");
  if (!strokes.is_array()) Fail(file, "solution.strokes", "expected a list of strokes");
  for (size_t i = 0; i < strokes.size(); ++i)
    level.solution.push_back(ReadStroke(file, strokes[i], "solution.strokes[" + std::to_string(i) + "]"));
  level.solutionSeconds = ReadNumber(file, Member(file, solution, "seconds", "solution.seconds"), "solution.seconds");
  if (level.solutionSeconds <= 0.0f) Fail(file, "solution.seconds", "must be above 0");
  return level;
}

std::vector<LevelDefinition> LoadLevelFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) throw LevelFileError(folder.string() + ": cannot be read (" + ec.message() + ")");
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  std::vector<LevelDefinition> levels;
  for (const auto& file : files) levels.push_back(LoadLevelFile(file));
  if (levels.empty()) throw LevelFileError(folder.string() + ": holds no level file");
  return levels;
}

engine::Json LevelToJson(const LevelDefinition& level) {
  engine::Json objects = engine::Json::array();
  for (const LevelObject& o : level.objects) {
    engine::Json object = {{"template", o.templateName},
                           {"position", {o.position.x, o.position.y, o.position.z}}};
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

}  // namespace tc
