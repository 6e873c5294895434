#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace tc {

// Where a grid's cells lie: gridSize cells of side gridScale per axis, centred on origin (the grid
// object's world position). One formula serves the cell centres of digging and the blob centres,
// so both land on the same floats.
struct GridLattice {
  std::int32_t gridSize = 0;
  float gridScale = 0.0f;
  glm::vec3 origin{0.0f};

  // World coordinate of the centre of cell `tile` along one planar axis whose origin is `axisOrigin`.
  float Coordinate(std::int32_t tile, float axisOrigin) const {
    return 0.5f * gridScale +
           (gridScale * static_cast<float>(tile) + (-0.5f * gridScale * static_cast<float>(gridSize))) + axisOrigin;
  }
  // World x of the centre of column `tileX`.
  float X(std::int32_t tileX) const { return Coordinate(tileX, origin.x); }
  // World z of the centre of row `tileY`.
  float Z(std::int32_t tileY) const { return Coordinate(tileY, origin.z); }
};

}  // namespace tc
