/*
 * Builds one terrain grid, digs it and gathers its figures from several components. The grid is
 * configured first, then the strokes are applied, and only then are the results read: surface from
 * the mesh filter, outlines and walls from the generator, refresh count from the collider. The
 * short figures go into each report, and the full arrays are appended on request.
 */
#include "mesh_report.h"

#include <algorithm>
#include <vector>

#include "json_float.h"
#include "platform/core/world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_filter.h"
#include "terrain/mesh_generator.h"
#include "terrain/mesh_grid.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_file.h"

namespace tctool {
namespace {

// Lays the coordinates end to end: (1,2,3) and (4,5,6) become 1,2,3,4,5,6, so point i starts at 3
// * i.
std::vector<float> Flatten(std::span<const glm::vec3> points) {
  std::vector<float> flat;
  for (const glm::vec3& p : points) flat.insert(flat.end(), {p.x, p.y, p.z});
  return flat;
}

std::vector<float> Flatten(std::span<const glm::vec2> points) {
  std::vector<float> flat;
  for (const glm::vec2& p : points) flat.insert(flat.end(), {p.x, p.y});
  return flat;
}

}  // namespace

engine::Json MeshReport(const MeshRequest& request) {
  engine::World world;
  world.RegisterTemplate(tc::kMeshGridTemplateName, tc::BuildMeshGridTemplate);
  engine::GameObject& object = world.Instantiate(tc::kMeshGridTemplateName);
  // The component lookups here and below are dereferenced unchecked, so they rely on the template
  // adding each of these components.
  auto& grid = *object.GetComponent<tc::MeshGrid>();
  if (request.dataFile)
    grid.Configure(request.size, request.scale, tc::LoadMeshGridDataFile(*request.dataFile, request.size));
  else
    grid.Configure(request.size, request.scale);
  for (const DigStroke& dig : request.digs) grid.EditMesh(dig.previousPos, dig.hitPoint, dig.radius);

  const auto& generator = *object.GetComponent<tc::MeshGenerator>();
  // Looked up after the last stroke, so the reference is to the mesh the filter holds at the end.
  const engine::Mesh& cave = *object.GetComponent<engine::MeshFilter>()->mesh;
  // The collider sits on the object's first child, so the order of children in the template
  // matters here.
  const auto& collider = *object.transform().GetChild(0).gameObject().GetComponent<engine::MeshCollider>();
  engine::Json outlines = engine::Json::array();
  // Only lengths go into the short report: outlines of 12 and 30 indices give [12, 30].
  for (size_t o = 0; o < generator.outlines().size(); ++o) outlines.push_back(generator.outlines()[o].size());
  const auto cells = grid.map.values();
  // Index lists hold three entries per triangle, so 36 indices count as 12 triangles. A cell
  // counts as open when its value is anything but 1.
  engine::Json report = {
      {"vertices", cave.vertices.size()},
      {"triangles", cave.triangles.size() / 3},
      {"outlines", std::move(outlines)},
      {"wallVertices", generator.wallVertices().size()},
      {"wallTriangles", generator.wallTriangles().size() / 3},
      {"openCells", std::count_if(cells.begin(), cells.end(), [](std::int32_t cell) { return cell != 1; })},
      {"colliderRefreshes", collider.refreshCount()},
  };
  if (!request.full) return report;

  report["vertexPositions"] = JsonFloats(Flatten(cave.vertices));
  report["triangleIndices"] = cave.triangles;
  report["uvs"] = JsonFloats(Flatten(cave.uv));
  engine::Json outlineIndices = engine::Json::array();
  for (size_t o = 0; o < generator.outlines().size(); ++o) {
    const auto outline = generator.outlines()[o];
    outlineIndices.push_back(std::vector<std::int32_t>(outline.begin(), outline.end()));
  }
  report["outlineIndices"] = std::move(outlineIndices);
  report["map"] = std::vector<std::int32_t>(cells.begin(), cells.end());
  report["xPercents"] = JsonFloats(grid.xPercents.values());
  report["yPercents"] = JsonFloats(grid.yPercents.values());
  report["metaPercents"] = JsonFloats(grid.metaPercents.values());
  return report;
}

}  // namespace tctool
