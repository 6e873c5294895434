#pragma once
#include <vector>

#include "terrain/mesh_grid_data.h"
#include "terrain/terrain_settings.h"

namespace tc {

// A level's ground: the grid layout and one saved record per grid, the grid in column i and row j
// at index i * ySubdivisions + j.
struct TerrainGeneratorData {
  TerrainSettings terrainSettings;
  std::vector<MeshGridData> meshGridsDatas;

  // A copy of the layout.
  TerrainSettings GetTerrainSettingsCopy() const { return terrainSettings; }
  // New records that share this asset's flat arrays.
  std::vector<MeshGridData> GetMeshGridDatasCopy() const;
};

}  // namespace tc
