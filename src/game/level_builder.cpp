#include "game/level_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"
#include "terrain/terrain_json.h"

namespace tc {
namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& problem) {
  throw LevelFileError(source + ": " + field + ": " + problem);
}

const engine::Json& Member(const std::string& source, const engine::Json& object, const char* key,
                           const std::string& field) {
  if (!object.is_object() || !object.contains(key)) Fail(source, field, "missing");
  return object[key];
}

int ReadPositiveInt(const std::string& source, const engine::Json& object, const char* key, const std::string& field) {
  const auto& value = Member(source, object, key, field);
  if (!value.is_number_integer() || value.get<int>() < 1) Fail(source, field, "expected a whole number of at least 1");
  return value.get<int>();
}

std::vector<glm::vec2> ReadPoints(const std::string& source, const engine::Json& value, const std::string& field) {
  if (!value.is_array() || value.empty()) Fail(source, field, "expected a list of [x, z] points");
  std::vector<glm::vec2> points;
  for (const auto& p : value) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      Fail(source, field, "expected [x, z] points");
    points.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  return points;
}

}  // namespace

LevelDefinition BuildLevel(const engine::Json& source, const std::string& sourceName) {
  const auto& grid = Member(sourceName, source, "grid", "grid");
  const TerrainSettings settings(ReadPositiveInt(sourceName, grid, "x", "grid.x"),
                                 ReadPositiveInt(sourceName, grid, "y", "grid.y"),
                                 ReadPositiveInt(sourceName, grid, "size", "grid.size"),
                                 Member(sourceName, grid, "scale", "grid.scale").get<float>());
  engine::World world;
  world.RegisterTemplate(kMeshGridTemplateName, BuildMeshGridTemplate);
  TerrainGenerator* terrain = nullptr;
  {
    engine::Assembly assembly(world);
    terrain = &world.CreateObject("Terrain").AddComponent<TerrainGenerator>();
    terrain->meshGridTemplate = kMeshGridTemplateName;
    terrain->xSubdivisions = settings.xSubdivisions;
    terrain->ySubdivisions = settings.ySubdivisions;
    terrain->gridSize = settings.gridSize;
    terrain->gridScale = settings.gridScale;
  }
  terrain->GenerateTerrain();
  const auto& pits = source.value("pits", engine::Json::array());
  for (size_t i = 0; i < pits.size(); ++i) {
    const std::string field = "pits[" + std::to_string(i) + "]";
    const auto points = ReadPoints(sourceName, Member(sourceName, pits[i], "stroke", field + ".stroke"), field + ".stroke");
    const int radius = ReadPositiveInt(sourceName, pits[i], "radius", field + ".radius");
    // Dug the way a finger digs: one short stroke per step, since each stroke reaches only the
    // grids around its hit point.
    glm::vec3 previous(points.front().x, 0.0f, points.front().y);
    for (glm::vec2 p : points) {
      const glm::vec3 target(p.x, 0.0f, p.y);
      const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(previous, target) / settings.gridScale)));
      const glm::vec3 start = previous;
      for (int step = 1; step <= steps; ++step) {
        const glm::vec3 hit = start + (target - start) * (static_cast<float>(step) / static_cast<float>(steps));
        terrain->EditMeshGrids(previous, hit, radius);
        previous = hit;
      }
    }
  }
  auto data = std::make_shared<TerrainGeneratorData>();
  data->terrainSettings = settings;
  data->meshGridsDatas = terrain->GetMeshGridDatas();

  // The rest of the source is the level file's own fields; reading it back through the level
  // reader checks them the way the game will.
  engine::Json level = {{"name", Member(sourceName, source, "name", "name")},
                        {"objects", Member(sourceName, source, "objects", "objects")},
                        {"solution", Member(sourceName, source, "solution", "solution")}};
  level["terrain"] = TerrainGeneratorDataToJson(*data);
  return ParseLevel(level, sourceName);
}

}  // namespace tc
