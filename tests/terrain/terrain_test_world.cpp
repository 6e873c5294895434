/*
 * Implements the helpers that give tests a world with the grid template registered, ready-made
 * grids and data records.
 */
#include "terrain_test_world.h"

#include "terrain/mesh_grid_template.h"

namespace tctest {

// Registration comes first because NewGrid instantiates the template by this name.
TerrainTestWorld::TerrainTestWorld() { world_.RegisterTemplate(kGridTemplate, tc::BuildMeshGridTemplate); }

tc::MeshGrid& TerrainTestWorld::NewGrid(glm::vec3 position) {
  engine::GameObject& object = world_.Instantiate(kGridTemplate, engine::Placement{position});
  return *object.GetComponent<tc::MeshGrid>();
}

// The vectors are taken by value and moved into shared const arrays, so the record keeps no tie to
// the caller's variables.
tc::MeshGridData Record(std::vector<int> map, std::vector<float> xPercents, std::vector<float> yPercents,
                        std::vector<float> metaPercents) {
  return tc::MeshGridData(std::make_shared<const std::vector<int>>(std::move(map)),
                          std::make_shared<const std::vector<float>>(std::move(xPercents)),
                          std::make_shared<const std::vector<float>>(std::move(yPercents)),
                          std::make_shared<const std::vector<float>>(std::move(metaPercents)));
}

}  // namespace tctest
