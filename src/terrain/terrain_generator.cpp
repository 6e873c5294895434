#include "terrain/terrain_generator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/world.h"
#include "terrain/grid_seam.h"
#include "terrain/terrain_layout.h"

namespace tc {

void TerrainGenerator::GenerateTerrain(const TerrainGeneratorData& terrainData) {
  xSubdivisions = terrainData.terrainSettings.xSubdivisions;
  ySubdivisions = terrainData.terrainSettings.ySubdivisions;
  gridSize = terrainData.terrainSettings.gridSize;
  gridScale = terrainData.terrainSettings.gridScale;
  GenerateTerrain(terrainData.meshGridsDatas);
}

void TerrainGenerator::GenerateTerrain(const std::vector<MeshGridData>& meshGridDatas) {
  // Negative subdivisions count as zero, here and in BuildGrids, because casting them to size_t
  // would give a huge count. The test runs before BuildGrids, so a list that is too short throws
  // while the existing grids still stand. Surplus records are ignored.
  const size_t needed =
      static_cast<size_t>(std::max(xSubdivisions, 0)) * static_cast<size_t>(std::max(ySubdivisions, 0));
  if (meshGridDatas.size() < needed)
    throw std::invalid_argument("TerrainGenerator: " + std::to_string(meshGridDatas.size()) + " grid records for " +
                                std::to_string(needed) + " grids");
  BuildGrids([&](MeshGrid& grid, size_t index) { grid.Configure(gridSize, gridScale, meshGridDatas[index]); });
}

void TerrainGenerator::GenerateTerrain() {
  BuildGrids([&](MeshGrid& grid, size_t) { grid.Configure(gridSize, gridScale); });
}

template <class ConfigureGrid>
void TerrainGenerator::BuildGrids(ConfigureGrid&& configure) {
  RemoveGrids();
  const std::int32_t columns = std::max(xSubdivisions, 0);
  const std::int32_t rows = std::max(ySubdivisions, 0);
  meshGrids_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), nullptr);
  const TerrainSettings settings = GetTerrainSettings();
  for (std::int32_t i = 0; i < columns; ++i)
    for (std::int32_t j = 0; j < rows; ++j) {
      const glm::vec3 position = TerrainLayout::GridPosition(settings, i, j);
      engine::GameObject& object =
          world().Instantiate(meshGridTemplate, engine::Placement{position, glm::quat(1, 0, 0, 0), &gameObject()});
      MeshGrid* grid = object.GetComponent<MeshGrid>();
      if (!grid) throw std::logic_error("template \"" + meshGridTemplate + "\" has no MeshGrid");
      // Rows vary fastest: with 6 rows, grid (2, 1) gets index 2 * 6 + 1 = 13.
      const size_t index = static_cast<size_t>(i) * static_cast<size_t>(rows) + static_cast<size_t>(j);
      meshGrids_[index] = grid;
      configure(*grid, index);
    }
}

// Each child is detached first, so the loop ends although destruction waits for the frame's end.
void TerrainGenerator::RemoveGrids() {
  // Takes every child of this object, not only those listed in meshGrids_.
  engine::Transform& self = transform();
  while (self.childCount() > 0) {
    engine::GameObject& child = self.GetChild(0).gameObject();
    child.transform().Detach();
    world().Destroy(child);
  }
}

void TerrainGenerator::EditMeshGrids(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius) {
  Stroke(hitPoint, radius, [&](MeshGrid& grid) { grid.Dig(previousPos, hitPoint, radius); });
}

void TerrainGenerator::FillMeshGrids(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius) {
  Stroke(hitPoint, radius, [&](MeshGrid& grid) { grid.Fill(previousPos, hitPoint, radius); });
}

template <class StrokeGrid>
void TerrainGenerator::Stroke(glm::vec3 hitPoint, std::int32_t radius, StrokeGrid&& stroke) {
  changed_.assign(meshGrids_.size(), false);
  for (size_t index = 0; index < meshGrids_.size(); ++index)
    if (IsCandidate(static_cast<std::int32_t>(index), hitPoint, radius)) {
      stroke(*meshGrids_[index]);
      changed_[index] = true;
    }
  if (stitchSeams) StitchSeams(changed_);
  for (size_t index = 0; index < meshGrids_.size(); ++index)
    if (changed_[index]) meshGrids_[index]->GenerateMesh();
}

// From the last grid back, so a grid copies from neighbours already settled with theirs: the
// corner shared by four grids ends the same in all of them.
void TerrainGenerator::StitchSeams(std::vector<bool>& changed) {
  const std::int32_t columns = std::max(xSubdivisions, 0);
  const std::int32_t rows = std::max(ySubdivisions, 0);
  for (std::int32_t i = columns - 1; i >= 0; --i)
    for (std::int32_t j = rows - 1; j >= 0; --j) {
      const size_t index = static_cast<size_t>(i) * static_cast<size_t>(rows) + static_cast<size_t>(j);
      MeshGrid& grid = *meshGrids_[index];
      if (i + 1 < columns && StitchSeam(grid, *meshGrids_[index + static_cast<size_t>(rows)], /*alongX=*/true))
        changed[index] = true;
      if (j + 1 < rows && StitchSeam(grid, *meshGrids_[index + 1], /*alongX=*/false)) changed[index] = true;
    }
}

// Moves the hit point radius cells towards the grid's position and tests whether it lands in a
// square around that position, ignoring height. The square reaches 1.5 grid widths each way: 64
// cells of 0.25 give 24 units. A hit 26 units away along x with radius 8 moves 2 units closer, to
// 24, and still counts.
bool TerrainGenerator::IsCandidate(std::int32_t meshGridIndex, glm::vec3 hitPoint, std::int32_t radius) const {
  const glm::vec3 gridPosition = meshGrids_[static_cast<size_t>(meshGridIndex)]->transform().position();
  const glm::vec3 towardsGrid(gridPosition.x - hitPoint.x, 0.0f, gridPosition.z - hitPoint.z);
  const float length = glm::length(towardsGrid);
  // A hit right on the grid's position has no direction. Dividing by zero would give NaN, which
  // fails every comparison below and would drop the very grid that was hit.
  const glm::vec3 direction = length > 1e-5f ? towardsGrid / length : glm::vec3(0.0f);
  const glm::vec3 probe = hitPoint + gridScale * (direction * static_cast<float>(radius));
  const float half = gridScale * static_cast<float>(gridSize) * 1.5f;
  return gridPosition.x - half <= probe.x && probe.x <= gridPosition.x + half && gridPosition.z - half <= probe.z &&
         probe.z <= gridPosition.z + half;
}

std::vector<MeshGridData> TerrainGenerator::GetMeshGridDatas() const {
  std::vector<MeshGridData> records;
  records.reserve(meshGrids_.size());
  for (const auto& grid : meshGrids_) records.push_back(grid->GetData());
  return records;
}

}  // namespace tc
