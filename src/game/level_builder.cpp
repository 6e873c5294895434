#include "game/level_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/level_numbers.h"
#include "platform/core/world.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"
#include "terrain/terrain_json.h"

namespace tc {
namespace {

[[noreturn]] void Bad(const std::string& field, const std::string& problem) {
  throw std::invalid_argument(field + ": " + problem);
}

// One pre-dug pit: a stroke over the ground and its radius in cells; a filled one raises the
// ground back along its stroke (the editor's fill brush), in the pits' order.
struct Pit {
  std::vector<glm::vec2> stroke;
  int radius = 1;
  bool fill = false;
};

TerrainSettings ReadGrid(const engine::Json& grid) {
  using namespace LevelLimits;
  RequireOnlyFields(grid, "grid", {"x", "y", "size", "scale"});
  const TerrainSettings settings(ReadLevelWholeNumber(RequireMember(grid, "grid", "x"), "grid.x", 1, kMaxSubdivisions),
                                 ReadLevelWholeNumber(RequireMember(grid, "grid", "y"), "grid.y", 1, kMaxSubdivisions),
                                 ReadLevelWholeNumber(RequireMember(grid, "grid", "size"), "grid.size", 2, kMaxGridSize),
                                 ReadLevelNumber(RequireMember(grid, "grid", "scale"), "grid.scale", kMinGridScale,
                                                 kMaxGridScale));
  const long cells =
      static_cast<long>(settings.xSubdivisions) * settings.ySubdivisions * settings.gridSize * settings.gridSize;
  if (cells > kMaxTerrainCells)
    Bad("grid", "at most " + std::to_string(kMaxTerrainCells) + " cells in all grids, found " + std::to_string(cells));
  return settings;
}

// The ground's extent in world (x, z), laid out as the terrain generator lays its grids: columns
// centred on x = 0, the first row centred on z = 0, neighbours sharing their edge cells.
struct GroundArea {
  glm::vec2 lowest, highest;
};
GroundArea AreaOf(const TerrainSettings& s) {
  const float step = s.gridScale * static_cast<float>(s.gridSize - 1);
  const float half = s.gridScale * static_cast<float>(s.gridSize) * 0.5f;
  const float columnsHalf = step * 0.5f * static_cast<float>(s.xSubdivisions - 1) + half;
  return {{-columnsHalf, -half}, {columnsHalf, step * static_cast<float>(s.ySubdivisions - 1) + half}};
}

// Every pit point on the ground: digging walks the cells between points, so a point far away
// would walk billions of them.
std::vector<Pit> ReadPits(const engine::Json& pits, const TerrainSettings& settings) {
  if (!pits.is_array()) Bad("pits", "expected a list of pits");
  const GroundArea area = AreaOf(settings);
  std::vector<Pit> read;
  for (size_t i = 0; i < pits.size(); ++i) {
    const std::string field = "pits[" + std::to_string(i) + "]";
    RequireOnlyFields(pits[i], field, {"stroke", "radius", "fill"});
    Pit pit;
    if (pits[i].contains("fill")) {
      if (!pits[i]["fill"].is_boolean()) Bad(field + ".fill", "expected true or false");
      pit.fill = pits[i]["fill"].get<bool>();
    }
    pit.radius = ReadLevelWholeNumber(RequireMember(pits[i], field, "radius"), field + ".radius", 1, settings.gridSize);
    const engine::Json& stroke = RequireMember(pits[i], field, "stroke");
    if (!stroke.is_array() || stroke.empty()) Bad(field + ".stroke", "expected a list of [x, z] points");
    for (size_t k = 0; k < stroke.size(); ++k) {
      const std::string where = field + ".stroke[" + std::to_string(k) + "]";
      const glm::vec2 p = ReadLevelGroundPoint(stroke[k], where);
      if (p.x < area.lowest.x || p.x > area.highest.x || p.y < area.lowest.y || p.y > area.highest.y)
        Bad(where, "lies off the ground (x from " + std::to_string(area.lowest.x) + " to " +
                       std::to_string(area.highest.x) + ", z from " + std::to_string(area.lowest.y) + " to " +
                       std::to_string(area.highest.y) + ")");
      pit.stroke.push_back(p);
    }
    read.push_back(std::move(pit));
  }
  return read;
}

// The level's own fields with the given terrain, as the level reader takes them.
engine::Json LevelJson(const engine::Json& source, const TerrainGeneratorData& terrain) {
  engine::Json level = {{"name", RequireMember(source, "", "name")},
                        {"objects", RequireMember(source, "", "objects")},
                        {"solution", RequireMember(source, "", "solution")}};
  level["terrain"] = TerrainGeneratorDataToJson(terrain);
  return level;
}

// Digs the pits into solid ground and returns the grids' saved state.
std::vector<MeshGridData> Dig(const TerrainSettings& settings, const std::vector<Pit>& pits) {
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
  for (const Pit& pit : pits) {
    // Dug the way a finger digs: one short stroke per step, since each stroke reaches only the
    // grids around its hit point.
    glm::vec3 previous(pit.stroke.front().x, 0.0f, pit.stroke.front().y);
    for (glm::vec2 p : pit.stroke) {
      const glm::vec3 target(p.x, 0.0f, p.y);
      const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(previous, target) / settings.gridScale)));
      const glm::vec3 start = previous;
      for (int step = 1; step <= steps; ++step) {
        const glm::vec3 hit = start + (target - start) * (static_cast<float>(step) / static_cast<float>(steps));
        if (pit.fill) {
          terrain->FillMeshGrids(previous, hit, pit.radius);
        } else {
          terrain->EditMeshGrids(previous, hit, pit.radius);
        }
        previous = hit;
      }
    }
  }
  return terrain->GetMeshGridDatas();
}

}  // namespace

LevelDefinition BuildLevel(const engine::Json& source, const std::string& sourceName) {
  try {
    RequireOnlyFields(source, "", {"name", "grid", "pits", "objects", "solution"});
    TerrainGeneratorData terrain;
    terrain.terrainSettings = ReadGrid(RequireMember(source, "", "grid"));
    const std::vector<Pit> pits = ReadPits(source.value("pits", engine::Json::array()), terrain.terrainSettings);
    // Everything else is checked by the level reader before anything is dug: on solid ground
    // (grids with no saved state), which costs no cells.
    terrain.meshGridsDatas.resize(
        static_cast<size_t>(terrain.terrainSettings.xSubdivisions * terrain.terrainSettings.ySubdivisions));
    ParseLevel(LevelJson(source, terrain), sourceName);

    terrain.meshGridsDatas = Dig(terrain.terrainSettings, pits);
    return ParseLevel(LevelJson(source, terrain), sourceName);
  } catch (const std::invalid_argument& e) {
    throw LevelFileError(sourceName + ": " + e.what());
  }
}

}  // namespace tc
