#pragma once
#include <cstdint>
#include <filesystem>

#include "terrain/mesh_grid_data.h"
#include "terrain/terrain_generator_data.h"

namespace tc {

// A whole terrain in its stored JSON form (terrain_json.h). Errors throw TerrainDataError naming the
// file, and the field or the JSON line and column.
TerrainGeneratorData LoadTerrainFile(const std::filesystem::path& path);
// Writes the file whole or not at all (a temporary file renamed over the old one).
void SaveTerrainFile(const std::filesystem::path& path, const TerrainGeneratorData& data);
// A file holding one grid record of a gridSize × gridSize grid.
MeshGridData LoadMeshGridDataFile(const std::filesystem::path& path, std::int32_t gridSize);
// Writes one grid record, whole or not at all.
void SaveMeshGridDataFile(const std::filesystem::path& path, const MeshGridData& record);

}  // namespace tc
