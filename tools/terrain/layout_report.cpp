/*
 * Builds a terrain in a world that lives only for the call and turns its grids into JSON. The
 * template is registered and the generator's fields are set before GenerateTerrain runs, and the
 * grids are read back only after it.
 */
#include "layout_report.h"

#include "json_float.h"
#include "platform/core/world.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"

namespace tctool {

engine::Json LayoutReport(const LayoutRequest& request) {
  engine::World world;
  world.RegisterTemplate(tc::kMeshGridTemplateName, tc::BuildMeshGridTemplate);
  auto& generator = world.CreateObject("Terrain").AddComponent<tc::TerrainGenerator>();
  generator.meshGridTemplate = tc::kMeshGridTemplateName;
  generator.xSubdivisions = request.xSubdivisions;
  generator.ySubdivisions = request.ySubdivisions;
  generator.gridSize = request.size;
  generator.gridScale = request.scale;
  generator.GenerateTerrain();

  engine::Json centres = engine::Json::array();
  for (const auto& grid : generator.meshGrids()) {
    const glm::vec3 p = grid->transform().position();
    centres.push_back({JsonFloat(p.x), JsonFloat(p.y), JsonFloat(p.z)});
  }
  engine::Json report = {{"centres", std::move(centres)}};
  if (request.hitPoint) {
    engine::Json candidates = engine::Json::array();
    // The number reported is the grid's place in meshGrids(), the same order as centres, so
    // candidate 3 is centres[3]. A hit that reaches no grid gives an empty array.
    for (size_t index = 0; index < generator.meshGrids().size(); ++index)
      if (generator.IsCandidate(static_cast<std::int32_t>(index), *request.hitPoint, request.radius))
        candidates.push_back(index);
    report["candidates"] = std::move(candidates);
  }
  return report;
}

}  // namespace tctool
