#pragma once
#include <cstdint>
#include <vector>

#include "terrain/grid_lattice.h"

namespace tc {

// One axis of the blob falloff: for a blob centred on cell `centre`, the powers
// (coordinate(cell) - coordinate(centre))^exponent of every cell of the grid along that axis. A
// stamp needs gridSize of them per axis instead of gridSize² evaluations, and a drag keeps hitting
// the same centres, so rows are kept by centre (direct-mapped) until the lattice changes.
class BlobPowerCache {
 public:
  // Selects the axis and forgets every row if the lattice or the exponent changed since the last call.
  void Prepare(const GridLattice& lattice, float axisOrigin, float exponent);
  // The powers of every cell for a blob on `centre`; valid until the next Row or Prepare call.
  const float* Row(std::int32_t centre);
  // The power of one cell for a blob on `centre`, from a kept row when there is one.
  float At(std::int32_t centre, std::int32_t cell) const;

 private:
  float Power(float centreCoordinate, std::int32_t cell) const;
  size_t SlotOf(std::int32_t centre) const { return static_cast<std::uint32_t>(centre) & (slotCount_ - 1); }

  GridLattice lattice_;
  float axisOrigin_ = 0.0f;
  float exponent_ = 0.0f;
  bool prepared_ = false;
  size_t slotCount_ = 0;
  std::vector<float> cellCoordinates_;  // coordinate of every cell along the axis
  std::vector<float> rows_;             // slotCount_ rows of gridSize powers
  std::vector<std::int32_t> rowCentres_;
  std::vector<bool> rowFilled_;
};

}  // namespace tc
