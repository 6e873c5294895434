#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "terrain/mesh_grid.h"
#include "terrain/mesh_grid_data.h"
#include "terrain/terrain_generator_data.h"
#include "terrain/terrain_settings.h"

namespace tc {

// Owns a level's ground: lays out xSubdivisions × ySubdivisions grids edge to edge (sharing one
// lattice of cell centres), builds each from the level's saved state, and routes every dig stroke
// to the grids it can reach. The grids are its children.
class TerrainGenerator : public engine::Component {
 public:
  std::shared_ptr<const TerrainGeneratorData> data;  // an authored terrain asset, handed out by GetTerrainData
  std::string meshGridTemplate;                      // name of the template copied for every grid
  std::int32_t xSubdivisions = 0;                    // grids along world +x
  std::int32_t ySubdivisions = 0;                    // grids along world +z
  std::int32_t gridSize = 0;                         // cells per grid side
  float gridScale = 0.0f;                            // cell side in world units
  // Whether a stroke leaves neighbouring grids with one rim along their seam; off, each grid keeps
  // the line it dug itself (for comparing the digging alone).
  bool stitchSeams = true;

  // Takes the asset's settings, then builds every grid from its saved record.
  void GenerateTerrain(const TerrainGeneratorData& terrainData);
  // Builds every grid from its saved record (at index i * ySubdivisions + j) with the current settings.
  void GenerateTerrain(const std::vector<MeshGridData>& meshGridDatas);
  // Builds all-solid grids with the current settings.
  void GenerateTerrain();
  // One dig stroke on every grid that the hit can reach.
  void EditMeshGrids(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius);
  // The same stroke filled back in (the level editor's fill brush).
  void FillMeshGrids(glm::vec3 previousPos, glm::vec3 hitPoint, std::int32_t radius);
  // Whether a stroke that hits hitPoint reaches grid meshGridIndex; public for authoring tools.
  bool IsCandidate(std::int32_t meshGridIndex, glm::vec3 hitPoint, std::int32_t radius) const;

  // The authored asset.
  const std::shared_ptr<const TerrainGeneratorData>& GetTerrainData() const { return data; }
  // The current settings.
  TerrainSettings GetTerrainSettings() const {
    return TerrainSettings(xSubdivisions, ySubdivisions, gridSize, gridScale);
  }
  // Every grid's current state, in the stored order.
  std::vector<MeshGridData> GetMeshGridDatas() const;
  // The live grids, index i * ySubdivisions + j.
  const std::vector<engine::Ref<MeshGrid>>& meshGrids() const { return meshGrids_; }

 private:
  // Lays out the grids; `configure` gives each one its cells as soon as it exists.
  template <class ConfigureGrid>
  void BuildGrids(ConfigureGrid&& configure);
  void RemoveGrids();
  // Applies one stroke to every grid it reaches, settles the seams and rebuilds what changed.
  template <class StrokeGrid>
  void Stroke(glm::vec3 hitPoint, std::int32_t radius, StrokeGrid&& stroke);
  // Gives every grid's last column and row those of its neighbour's first, so both draw one rim;
  // marks the grids that changed.
  void StitchSeams(std::vector<bool>& changed);

  std::vector<engine::Ref<MeshGrid>> meshGrids_;
  std::vector<bool> changed_;  // reused by every stroke
};

}  // namespace tc
