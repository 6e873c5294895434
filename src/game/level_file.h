#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/math.h"
#include "terrain/terrain_generator_data.h"

namespace tc {

// A level file that cannot be used; the message names the file and the field.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One object a level places under its root: a template, a local placement and the values the
// template takes from a level (a gate's amount, a group's enemies, ...).
struct LevelObject {
  std::string templateName;
  std::string name;  // empty: the template's own name
  glm::vec3 position{0.0f};
  float yawDegrees = 0.0f;
  engine::Json values = engine::Json::object();
};

// A stroke of the authored solution: world (x, z) points dragged over in order.
using SolutionStroke = std::vector<glm::vec2>;

// Everything a level file holds.
struct LevelDefinition {
  std::string name;
  std::filesystem::path file;
  std::shared_ptr<const TerrainGeneratorData> terrain;
  std::vector<LevelObject> objects;
  std::vector<SolutionStroke> solution;
  float solutionSeconds = 0.0f;  // game seconds within which the solution wins
};

// Reads and checks one level file. Throws LevelFileError naming the file and field.
LevelDefinition LoadLevelFile(const std::filesystem::path& file);
// Checks a level's JSON; the source names it in errors.
LevelDefinition ParseLevel(const engine::Json& json, const std::string& source);
// Every level file in the folder, in file-name order. Throws LevelFileError on the first bad one.
std::vector<LevelDefinition> LoadLevelFolder(const std::filesystem::path& folder);
// The level as a file's JSON (for authoring tools).
engine::Json LevelToJson(const LevelDefinition& level);
// Replaces an authored file (a level or its source) with the text, or leaves it as it was: a
// full disk or a kill mid-write never leaves half a file. Throws LevelFileError naming the file.
void ReplaceAuthoredFile(const std::filesystem::path& file, const std::string& text);

}  // namespace tc
