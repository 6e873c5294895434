#pragma once
#include <cmath>
#include <cstdint>

#include "platform/core/math.h"
#include "terrain/terrain_generator_data.h"
#include "terrain/terrain_settings.h"

namespace tc {

// Where a terrain's grids and cells lie in the world, from its settings alone: the layout the
// terrain generator builds, for code that reads a level's ground without building it.
namespace TerrainLayout {

// One grid's extent between its first and last cell centres: neighbours share their edge cells.
inline float Step(const TerrainSettings& s) {
  return s.gridScale * static_cast<float>(s.gridSize) - s.gridScale;
}

// The world position of grid (i, j): columns spread symmetrically about x = 0, the first row on z = 0.
inline glm::vec3 GridPosition(const TerrainSettings& s, std::int32_t i, std::int32_t j) {
  const float step = Step(s);
  const glm::vec3 origin = glm::vec3(-1, 0, 0) * step * 0.5f * static_cast<float>(s.xSubdivisions - 1);
  return origin + step * (glm::vec3(1, 0, 0) * static_cast<float>(i)) +
         step * (glm::vec3(0, 0, 1) * static_cast<float>(j));
}

// The rectangle of the x-z plane that the cell centres cover: the level's ground, rim to rim.
struct Extent {
  glm::vec2 min{0.0f};  // (x, z)
  glm::vec2 max{0.0f};
};
inline Extent GroundExtent(const TerrainSettings& s) {
  const float half = Step(s) * 0.5f;
  const glm::vec3 first = GridPosition(s, 0, 0);
  const glm::vec3 last = GridPosition(s, s.xSubdivisions - 1, s.ySubdivisions - 1);
  return {{first.x - half, first.z - half}, {last.x + half, last.z + half}};
}

// Whether the saved ground is dug open at the cell nearest to world (x, z); false off the ground.
inline bool IsOpenAt(const TerrainGeneratorData& data, glm::vec2 point) {
  const TerrainSettings& s = data.terrainSettings;
  const Extent extent = GroundExtent(s);
  if (point.x < extent.min.x || point.x > extent.max.x || point.y < extent.min.y || point.y > extent.max.y)
    return false;
  const float step = Step(s);
  const auto gridIndex = [&](float offset, std::int32_t count) {
    return glm::clamp(static_cast<std::int32_t>(std::floor(offset / step + 0.5f)), 0, count - 1);
  };
  const glm::vec3 origin = GridPosition(s, 0, 0);
  const std::int32_t i = gridIndex(point.x - origin.x, s.xSubdivisions);
  const std::int32_t j = gridIndex(point.y - origin.z, s.ySubdivisions);
  const glm::vec3 centre = GridPosition(s, i, j);
  const auto cell = [&](float offset) {
    const float half = static_cast<float>(s.gridSize - 1) * 0.5f;
    return glm::clamp(static_cast<std::int32_t>(std::floor(offset / s.gridScale + half + 0.5f)), 0, s.gridSize - 1);
  };
  const MeshGridData& grid = data.meshGridsDatas[static_cast<size_t>(i * s.ySubdivisions + j)];
  if (!grid.map) return false;
  const std::int32_t tileX = cell(point.x - centre.x), tileY = cell(point.y - centre.z);
  return (*grid.map)[static_cast<size_t>(tileX * s.gridSize + tileY)] != 1;
}

}  // namespace TerrainLayout

}  // namespace tc
