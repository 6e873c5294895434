/*
 * Builds a trench scene in memory, with terrain that has an arena dug into it, a floor beneath and
 * a crowd inside, and reports how far that crowd has got. The constructor wires physics into the
 * world and registers the templates before the terrain and crowd builders, which refer to them by
 * name. IsDug decides which cells are open and the soldiers' rows start from the same constants,
 * so moving the arena moves both. The measuring methods read the children of the crowd object.
 */
#include "crowd_arena.h"

#include <algorithm>
#include <memory>

#include "game/templates/game_layers.h"
#include "game/templates/soldier_template.h"
#include "game/templates/soldiers_parent_template.h"
#include "platform/physics/box_collider.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"

namespace {

constexpr int kGridsX = 3;
constexpr int kGridsZ = 6;
constexpr int kCells = 64;
constexpr float kCell = 0.25f;
// The arena: open where |x| < kHalfWidth and kArenaStartZ < z < kArenaEndZ.
constexpr float kHalfWidth = 6.0f;
constexpr float kArenaStartZ = -6.0f;
constexpr float kArenaEndZ = 84.0f;
// Soldiers stand on the floor of the trench, 0.5 below the ground's surface.
constexpr float kFloorTop = -0.5f;
constexpr float kStandingY = kFloorTop + 0.25f;
// Rows of twenty, half a unit apart, so that bodies do not start touching.
constexpr int kPerRow = 20;
constexpr float kSpacing = 0.5f;

bool IsDug(glm::vec3 world) {
  return std::abs(world.x) < kHalfWidth && world.z > kArenaStartZ && world.z < kArenaEndZ;
}

}  // namespace

CrowdArena::CrowdArena(int soldiers) {
  world.SetPhysics(&physics);
  tc::ApplyGameLayerCollisions(physics);
  world.RegisterTemplate(tc::kMeshGridTemplateName, tc::BuildMeshGridTemplate);
  world.RegisterTemplate(tc::kSoldierTemplate, tc::BuildSoldierTemplate);
  world.RegisterTemplate(tc::kSoldiersParentTemplate, tc::BuildSoldiersParentTemplate);
  BuildTerrain();
  BuildCrowd(soldiers);
}

void CrowdArena::BuildTerrain() {
  auto data = std::make_shared<tc::TerrainGeneratorData>();
  data->terrainSettings = tc::TerrainSettings(kGridsX, kGridsZ, kCells, kCell);
  // Grid (i, j) is centred on x = (i - 1) × step, z = j × step; neighbours share their edge cells.
  const float step = kCell * (kCells - 1);
  const size_t cells = static_cast<size_t>(kCells) * kCells;
  // These maps are read-only and shared by all grids; only the dug map differs, so that one is
  // made afresh for each grid.
  const auto half = std::make_shared<const std::vector<float>>(cells, 0.5f);
  const auto untouched = std::make_shared<const std::vector<float>>(cells, 0.0f);
  for (int i = 0; i < kGridsX; ++i)
    for (int j = 0; j < kGridsZ; ++j) {
      auto map = std::make_shared<std::vector<std::int32_t>>(cells, 1);
      const glm::vec3 centre(static_cast<float>(i - 1) * step, 0, static_cast<float>(j) * step);
      for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y) {
          // Cell centres run from -7.875 to 7.875 around the grid's centre. With grids 15.75
          // apart, the last column of grid 0 and the first of grid 1 both fall on x = -7.875, so
          // IsDug gives the shared cells the same answer.
          const glm::vec3 local((static_cast<float>(x) + 0.5f) * kCell - 0.5f * kCells * kCell, 0,
                                (static_cast<float>(y) + 0.5f) * kCell - 0.5f * kCells * kCell);
          // Every cell starts as 1, solid, and 0 opens it; x is the slow index.
          if (IsDug(centre + local)) (*map)[static_cast<size_t>(x) * kCells + static_cast<size_t>(y)] = 0;
        }
      data->meshGridsDatas.emplace_back(map, half, half, untouched);
    }
  engine::GameObject& ground = world.CreateObject("Terrain");
  auto& generator = ground.AddComponent<tc::TerrainGenerator>();
  generator.meshGridTemplate = tc::kMeshGridTemplateName;
  generator.GenerateTerrain(*data);

  engine::GameObject& floor = world.CreateObject("Trench Floor");
  floor.SetLayer(tc::GameLayers::kTerrain);
  // The box is 1 thick, so its centre lies 0.5 below the floor's top. Its length of 120 around z =
  // 40 spans -20 to 100, past both ends of the arena.
  floor.transform().SetPosition({0, kFloorTop - 0.5f, 40});
  floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 120});
}

void CrowdArena::BuildCrowd(int soldiers) {
  engine::Assembly assembly(world);
  engine::GameObject& root = world.Instantiate(tc::kSoldiersParentTemplate);
  for (int i = 0; i < soldiers; ++i) {
    const int row = i / kPerRow, column = i % kPerRow;
    // Soldier 25 is in row 1, column 5: x = (5 - 9.5) × 0.5 = -2.25 and z = -6 + 1 + 0.5 = -4.5. A
    // full row spans x = ±4.75, inside the walls at ±6.
    const glm::vec3 at((static_cast<float>(column) - 0.5f * (kPerRow - 1)) * kSpacing, kStandingY,
                       kArenaStartZ + 1.0f + static_cast<float>(row) * kSpacing);
    world.Instantiate(tc::kSoldierTemplate, {at, glm::quat(1, 0, 0, 0), &root});
  }
  crowd = root.GetComponent<tc::SoldiersParent>();
}

float CrowdArena::leaderZ() const {
  // With no soldiers left this start value is returned, so -1e9 means an empty crowd.
  float z = -1e9f;
  for (const engine::Transform* soldier : crowd->transform().children()) z = std::max(z, soldier->position().z);
  return z;
}

float CrowdArena::lowestY() const {
  float y = 1e9f;
  for (const engine::Transform* soldier : crowd->transform().children()) y = std::min(y, soldier->position().y);
  return y;
}
