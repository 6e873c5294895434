#include <gtest/gtest.h>

#include "game/game_scene.h"
#include "game/templates/gate_template.h"
#include "platform/core/world.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"
#include "terrain/terrain_layout.h"

namespace {

// The width of the trench that one straight drag opens across z = 8, on the levels' grids, dug
// the way the dig input digs it: one stroke a frame from the last hit to this one.
float TrenchWidth(float fingerSpeed) {
  const tc::TerrainSettings settings(1, 3, 32, 0.35f);
  engine::World world;
  world.RegisterTemplate(tc::kMeshGridTemplateName, tc::BuildMeshGridTemplate);
  tc::TerrainGenerator* terrain = nullptr;
  {
    engine::Assembly assembly(world);
    terrain = &world.CreateObject("Terrain").AddComponent<tc::TerrainGenerator>();
    terrain->meshGridTemplate = tc::kMeshGridTemplateName;
    terrain->xSubdivisions = settings.xSubdivisions;
    terrain->ySubdivisions = settings.ySubdivisions;
    terrain->gridSize = settings.gridSize;
    terrain->gridScale = settings.gridScale;
  }
  terrain->GenerateTerrain();
  const float perFrame = fingerSpeed / 60.0f;
  glm::vec3 previous(0.3f, 0.0f, 0.0f);
  for (float z = 0.0f; z <= 16.0f; z += perFrame) {
    const glm::vec3 hit(0.3f, 0.0f, z);
    terrain->EditMeshGrids(previous, hit, tc::kDigHoleRadius);
    previous = hit;
  }
  tc::TerrainGeneratorData data;
  data.terrainSettings = settings;
  data.meshGridsDatas = terrain->GetMeshGridDatas();
  int open = 0;
  for (float x = -5.25f; x <= 5.25f; x += settings.gridScale) open += tc::TerrainLayout::IsOpenAt(data, {x, 8.0f}) ? 1 : 0;
  return static_cast<float>(open) * settings.gridScale;
}

// Measured before: a drag opened a trench 3.15 wide while the gates were 3.0 wide, so soldiers at
// the trench's sides passed beside the multipliers.
TEST(GateWidth, EveryGateSpansTheTrenchOfOneStrokeEvenAtHalfTheFingerSpeed) {
  for (const float speed : {12.0f, 6.0f}) {
    const float width = TrenchWidth(speed);
    EXPECT_GT(width, 2.0f) << "the measure sees the trench at finger speed " << speed;
    EXPECT_LE(width, tc::kGateWidth) << "finger speed " << speed;
  }
}

}  // namespace
