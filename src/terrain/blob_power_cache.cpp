#include "terrain/blob_power_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/bit_cast.h"

namespace tc {
namespace {

bool SameBits(float a, float b) { return engine::BitCast<std::uint32_t>(a) == engine::BitCast<std::uint32_t>(b); }

}  // namespace

void BlobPowerCache::Prepare(const GridLattice& lattice, float axisOrigin, float exponent) {
  const bool unchanged = prepared_ && lattice.gridSize == lattice_.gridSize &&
                         SameBits(lattice.gridScale, lattice_.gridScale) && SameBits(axisOrigin, axisOrigin_) &&
                         SameBits(exponent, exponent_);
  if (unchanged) return;
  lattice_ = lattice;
  axisOrigin_ = axisOrigin;
  exponent_ = exponent;
  prepared_ = true;
  // A negative size counts as an empty grid. The slot count must be a power of two because SlotOf
  // masks with it: 100 cells give 256 slots.
  const auto cells = static_cast<size_t>(std::max(lattice.gridSize, 0));
  // Two grid widths of centres: a grid's own cells and the blobs a neighbouring grid's hits put
  // beyond its edges.
  slotCount_ = std::bit_ceil(std::max<size_t>(2 * cells, 1));
  cellCoordinates_.resize(cells);
  for (size_t i = 0; i < cells; ++i) cellCoordinates_[i] = lattice.Coordinate(static_cast<std::int32_t>(i), axisOrigin);
  rows_.resize(slotCount_ * cells);
  rowCentres_.assign(slotCount_, 0);
  rowFilled_.assign(slotCount_, false);
}

const float* BlobPowerCache::Row(std::int32_t centre) {
  const size_t slot = SlotOf(centre);
  float* row = rows_.data() + slot * cellCoordinates_.size();
  // Centres can share a slot, such as 3 and 259 with 256 slots, so the stored centre must match
  // too; otherwise the row is overwritten.
  if (rowFilled_[slot] && rowCentres_[slot] == centre) return row;
  const float centreCoordinate = lattice_.Coordinate(centre, axisOrigin_);
  for (size_t i = 0; i < cellCoordinates_.size(); ++i) row[i] = Power(centreCoordinate, static_cast<std::int32_t>(i));
  rowFilled_[slot] = true;
  rowCentres_[slot] = centre;
  return row;
}

// A miss computes the single power without filling the slot, so pointers from Row stay valid.
float BlobPowerCache::At(std::int32_t centre, std::int32_t cell) const {
  const size_t slot = SlotOf(centre);
  if (rowFilled_[slot] && rowCentres_[slot] == centre) return rows_[slot * cellCoordinates_.size() + cell];
  return Power(lattice_.Coordinate(centre, axisOrigin_), cell);
}

float BlobPowerCache::Power(float centreCoordinate, std::int32_t cell) const {
  return std::pow(cellCoordinates_[static_cast<size_t>(cell)] - centreCoordinate, exponent_);
}

}  // namespace tc
