#include "terrain/mesh_grid_template.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_filter.h"
#include "terrain/mesh_generator.h"
#include "terrain/mesh_grid.h"

namespace tc {

void BuildMeshGridTemplate(engine::GameObject& root) {
  root.SetLayer(kTerrainLayer);
  auto& grid = root.AddComponent<MeshGrid>();
  // Overwritten by Configure before any use; these are the sizes levels are made with.
  grid.gridSize = 64;
  grid.gridScale = 0.25f;
  // Smoothing only serves authoring tools: the classic cave rule (more than four solid neighbours
  // fills a cell, fewer than four empties it) over a few passes.
  grid.neighbourWallCount = 4;
  grid.smoothIteration = 5;
  auto& generator = root.AddComponent<MeshGenerator>();
  // Both holders sit at the grid's origin without rotation or scale, so mesh coordinates are the
  // grid's local coordinates.
  generator.cave = &root.AddComponent<engine::MeshFilter>();
  engine::GameObject& walls = root.world().CreateObject("Walls", &root);
  walls.SetLayer(kTerrainLayer);
  generator.walls = &walls.AddComponent<engine::MeshFilter>();
  walls.AddComponent<engine::MeshCollider>();
}

}  // namespace tc
