#pragma once
#include <cstdint>
#include <string>

#include "platform/core/json.h"
#include "terrain/mesh_grid_data.h"
#include "terrain/terrain_generator_data.h"

namespace tc {

// Largest grid side a stored terrain may name: a damaged size must not allocate without bound.
inline constexpr std::int32_t kMaxStoredGridSize = 1024;

// The stored form of a level's ground, as a JSON object (a level embeds it):
//   {"terrainSettings": {"xSubdivisions": 3, "ySubdivisions": 6, "gridSize": 64, "gridScale": 0.25},
//    "meshGridsDatas": [{"map": B, "xPercents": B, "yPercents": B, "metaPercents": B}, ...]}
// where each B is base64 of gridSize² little-endian 32-bit values (map as integers, the rest as
// floats) and a record without "map" (or with null) has no saved state. Reading checks every field
// and throws TerrainDataError naming it, with `fieldPrefix` (for example "terrain.") before the
// field name.
TerrainGeneratorData TerrainGeneratorDataFromJson(const engine::Json& json, const std::string& fieldPrefix = "");
// The stored form; reading it back gives identical arrays.
engine::Json TerrainGeneratorDataToJson(const TerrainGeneratorData& data);
// One grid record of a grid of gridSize × gridSize cells; errors as above.
MeshGridData MeshGridDataFromJson(const engine::Json& json, std::int32_t gridSize, const std::string& fieldPrefix = "");
// One grid record's stored form; absent arrays are left out.
engine::Json MeshGridDataToJson(const MeshGridData& record);

}  // namespace tc
