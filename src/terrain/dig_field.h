#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "terrain/blob_power_cache.h"
#include "terrain/coord.h"
#include "terrain/grid_cells.h"
#include "terrain/grid_lattice.h"

namespace tc {

// Stamps soft round blobs into a grid's dig field: opens the disk under each blob and every cell
// whose field reaches 1, and places the rim crossings between neighbouring cells. A stroke of
// blobs gives exactly the floats of stamping them one by one with the crossings recomputed after
// each; the work is arranged so that a stamp costs one division per cell.
class DigField {
 public:
  float metaExponent = 4.0f;  // exponent of the blob falloff

  // One blob on cell c (which may lie outside the grid), radius in cells.
  void DrawCircle(const GridCells& cells, const GridLattice& lattice, Coord c, std::int32_t radius);
  // The blobs of one stroke, in order.
  void DrawCircles(const GridCells& cells, const GridLattice& lattice, std::span<const Coord> centres,
                   std::int32_t radius);
  // The inverse of a stroke: takes the blobs' field away again (never below 0) and closes the
  // cells it held open, so filling a dug stroke gives back the ground it had.
  void FillCircles(const GridCells& cells, const GridLattice& lattice, std::span<const Coord> centres,
                   std::int32_t radius);

 private:
  // A crossing whose two cells ended the stroke with equal fields, so its last change happened at
  // an earlier blob of the stroke.
  struct PendingCrossing {
    std::int32_t x;
    std::int32_t y;
    bool alongX;  // xPercents (neighbour x + 1) or yPercents (neighbour y + 1)
  };

  void AddBlobField(const GridCells& cells, Coord c, float topFraction);
  void RemoveBlobField(const GridCells& cells, Coord c, std::int32_t radius, float topFraction);
  void UpdateCrossings(const GridCells& cells, bool collectPending);
  void ReplayPendingCrossings(const GridCells& cells, std::span<const Coord> centres, float topFraction);
  float Contribution(Coord centre, std::int32_t x, std::int32_t y, float topFraction) const;

  std::int32_t gridSize_ = 0;
  BlobPowerCache xPowers_;
  BlobPowerCache zPowers_;
  std::vector<float> fieldBeforeStroke_;
  std::vector<PendingCrossing> pending_;
};

}  // namespace tc
