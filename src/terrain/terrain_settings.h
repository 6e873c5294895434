#pragma once
#include <cstdint>

namespace tc {

// A level's grid layout: how many grids along x and z, and the cells of each grid.
struct TerrainSettings {
  std::int32_t xSubdivisions = 0;  // grids along world +x
  std::int32_t ySubdivisions = 0;  // grids along world +z
  std::int32_t gridSize = 0;       // cells per grid side
  float gridScale = 0.0f;          // side of one cell in world units

  constexpr TerrainSettings() = default;
  constexpr TerrainSettings(std::int32_t _xSubdivisions, std::int32_t _ySubdivisions, std::int32_t _gridSize,
                            float _gridScale)
      : xSubdivisions(_xSubdivisions), ySubdivisions(_ySubdivisions), gridSize(_gridSize), gridScale(_gridScale) {}
  bool operator==(const TerrainSettings&) const = default;
};

}  // namespace tc
