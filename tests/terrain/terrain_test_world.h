#pragma once
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "terrain/mesh_grid.h"
#include "terrain/mesh_grid_data.h"
#include "terrain/mesh_grid_template.h"

namespace tctest {

inline constexpr const char* kGridTemplate = tc::kMeshGridTemplateName;

// A world that knows the grid template, for tests that build grids the way the game does.
class TerrainTestWorld {
 public:
  TerrainTestWorld();
  engine::World& world() { return world_; }
  // A grid made from the template at a world position, not yet configured.
  tc::MeshGrid& NewGrid(glm::vec3 position = glm::vec3(0.0f));

 private:
  engine::World world_;
};

// A record holding copies of the given flat arrays.
tc::MeshGridData Record(std::vector<int> map, std::vector<float> xPercents, std::vector<float> yPercents,
                        std::vector<float> metaPercents);

}  // namespace tctest
