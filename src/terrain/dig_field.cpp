#include "terrain/dig_field.h"

#include <algorithm>
#include <cmath>

#include "terrain/wide_vector_clones.h"

namespace tc {
namespace {

// Clamps to 0..1 the way the rim fractions always have been: a NaN passes through.
inline float ClampFraction(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// The rim crossing between this cell's field a and its +z neighbour's field b: where the straight
// line between them reaches 1, measured from this cell. Equal fields (difference 0) give no crossing
// and leave the old fraction; `changed` says which. The division runs either way, so the loops
// over a row stay free of branches.
inline float CrossingTowardsY(float a, float b, float previous, bool& changed) {
  const float d = a - b;
  const float t = ClampFraction(1.0f - (1.0f - b) / d);
  changed = d != 0.0f;
  return changed ? t : previous;
}
// As above towards the +x neighbour.
inline float CrossingTowardsX(float a, float b, float previous, bool& changed) {
  const float d = b - a;
  const float t = ClampFraction((1.0f - a) / d);
  changed = d != 0.0f;
  return changed ? t : previous;
}

// Opens the cells (c.x + i, c.y + j) with i² + j² <= radius² that lie inside the grid. Squares in
// 64 bits: a radius past 46340 would overflow 32.
void OpenDisk(Array2D<std::int32_t>& map, Coord c, std::int32_t radius) {
  const std::int64_t size = map.GetLength(0);
  const std::int64_t radiusSquared = std::int64_t{radius} * radius;
  const std::int64_t firstI = std::max<std::int64_t>(-std::int64_t{radius}, -std::int64_t{c.tileX});
  const std::int64_t lastI = std::min<std::int64_t>(radius, size - 1 - c.tileX);
  for (std::int64_t i = firstI; i <= lastI; ++i) {
    const std::int64_t rest = radiusSquared - i * i;
    auto reach = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rest)));
    while (reach * reach > rest) --reach;
    while ((reach + 1) * (reach + 1) <= rest) ++reach;
    const std::int64_t firstJ = std::max<std::int64_t>(-reach, -std::int64_t{c.tileY});
    const std::int64_t lastJ = std::min<std::int64_t>(reach, size - 1 - c.tileY);
    if (firstJ > lastJ) continue;
    std::int32_t* row = map.Row(static_cast<int>(c.tileX + i));
    std::fill(row + c.tileY + firstJ, row + c.tileY + lastJ + 1, 0);
  }
}

}  // namespace

void DigField::DrawCircle(const GridCells& cells, const GridLattice& lattice, Coord c, std::int32_t radius) {
  DrawCircles(cells, lattice, std::span<const Coord>(&c, 1), radius);
}

void DigField::DrawCircles(const GridCells& cells, const GridLattice& lattice, std::span<const Coord> centres,
                           std::int32_t radius) {
  if (centres.empty()) return;
  gridSize_ = lattice.gridSize;
  xPowers_.Prepare(lattice, lattice.origin.x, metaExponent);
  zPowers_.Prepare(lattice, lattice.origin.z, metaExponent);
  const bool severalBlobs = centres.size() > 1;
  if (severalBlobs) {
    const auto field = cells.metaPercents.values();
    fieldBeforeStroke_.assign(field.begin(), field.end());
  }
  const float r = lattice.gridScale * static_cast<float>(radius);
  const float topFraction = std::pow(r, metaExponent);
  for (const Coord& c : centres) {
    OpenDisk(cells.map, c, radius);
    AddBlobField(cells, c, topFraction);
  }
  UpdateCrossings(cells, severalBlobs);
  if (!pending_.empty()) ReplayPendingCrossings(cells, centres, topFraction);
}

TC_WIDE_VECTOR_CLONES void DigField::AddBlobField(const GridCells& cells, Coord c, float topFraction) {
  const float* botFractionsX = xPowers_.Row(c.tileX);
  const float* botFractionsY = zPowers_.Row(c.tileY);
  const std::int32_t size = gridSize_;
  for (std::int32_t x = 0; x < size; ++x) {
    const float botFraction = botFractionsX[x];
    float* field = cells.metaPercents.Row(x);
    std::int32_t* map = cells.map.Row(x);
    if (botFraction != 0.0f) {
      for (std::int32_t y = 0; y < size; ++y) {
        const float value = field[y] + topFraction / (botFractionsY[y] + botFraction);
        field[y] = value;
        map[y] = value >= 1.0f ? 0 : map[y];
      }
    } else {
      // The blob's own column: its centre cell gets exactly 1.
      for (std::int32_t y = 0; y < size; ++y) {
        const float botFractionBis = botFractionsY[y];
        const float contribution = botFractionBis == 0.0f ? 1.0f : topFraction / (botFractionBis + botFraction);
        const float value = field[y] + contribution;
        field[y] = value;
        map[y] = value >= 1.0f ? 0 : map[y];
      }
    }
  }
}

void DigField::FillCircles(const GridCells& cells, const GridLattice& lattice, std::span<const Coord> centres,
                           std::int32_t radius) {
  if (centres.empty()) return;
  gridSize_ = lattice.gridSize;
  xPowers_.Prepare(lattice, lattice.origin.x, metaExponent);
  zPowers_.Prepare(lattice, lattice.origin.z, metaExponent);
  const float topFraction = std::pow(lattice.gridScale * static_cast<float>(radius), metaExponent);
  for (const Coord& c : centres) RemoveBlobField(cells, c, radius, topFraction);
  UpdateCrossings(cells, false);
}

// Closes the cells the blob's field held open (at 1 or more before, under 1 after) and the cells
// of its disk, which a dig opens whatever their field.
void DigField::RemoveBlobField(const GridCells& cells, Coord c, std::int32_t radius, float topFraction) {
  const std::int64_t radiusSquared = std::int64_t{radius} * radius;
  for (std::int32_t x = 0; x < gridSize_; ++x) {
    float* field = cells.metaPercents.Row(x);
    std::int32_t* map = cells.map.Row(x);
    const std::int64_t i = x - c.tileX;
    for (std::int32_t y = 0; y < gridSize_; ++y) {
      const std::int64_t j = y - c.tileY;
      const float value = std::max(0.0f, field[y] - Contribution(c, x, y, topFraction));
      const bool heldOpen = field[y] >= 1.0f || i * i + j * j <= radiusSquared;
      if (value < 1.0f && heldOpen) map[y] = 1;
      field[y] = value;
    }
  }
}

TC_WIDE_VECTOR_CLONES void DigField::UpdateCrossings(const GridCells& cells, bool collectPending) {
  pending_.clear();
  const std::int32_t size = gridSize_;
  for (std::int32_t x = 0; x + 1 < size; ++x) {
    const float* field = cells.metaPercents.Row(x);
    const float* nextField = cells.metaPercents.Row(x + 1);
    float* xPercents = cells.xPercents.Row(x);
    float* yPercents = cells.yPercents.Row(x);
    int unchanged = 0;
    for (std::int32_t y = 0; y + 1 < size; ++y) {
      bool changedY = false;
      bool changedX = false;
      yPercents[y] = CrossingTowardsY(field[y], field[y + 1], yPercents[y], changedY);
      xPercents[y] = CrossingTowardsX(field[y], nextField[y], xPercents[y], changedX);
      if (collectPending) unchanged += static_cast<int>(!changedY) + static_cast<int>(!changedX);
    }
    if (unchanged == 0) continue;
    for (std::int32_t y = 0; y + 1 < size; ++y) {
      if (field[y] - field[y + 1] == 0.0f) pending_.push_back({x, y, false});
      if (nextField[y] - field[y] == 0.0f) pending_.push_back({x, y, true});
    }
  }
}

void DigField::ReplayPendingCrossings(const GridCells& cells, std::span<const Coord> centres, float topFraction) {
  for (const PendingCrossing& crossing : pending_) {
    const std::int32_t nextX = crossing.alongX ? crossing.x + 1 : crossing.x;
    const std::int32_t nextY = crossing.alongX ? crossing.y : crossing.y + 1;
    float field = fieldBeforeStroke_[static_cast<size_t>(crossing.x) * gridSize_ + crossing.y];
    float nextField = fieldBeforeStroke_[static_cast<size_t>(nextX) * gridSize_ + nextY];
    Array2D<float>& fractions = crossing.alongX ? cells.xPercents : cells.yPercents;
    float fraction = fractions(crossing.x, crossing.y);
    // The fraction as it stood before the stroke, then after each blob of it in turn.
    for (const Coord& c : centres) {
      field += Contribution(c, crossing.x, crossing.y, topFraction);
      nextField += Contribution(c, nextX, nextY, topFraction);
      bool changed = false;
      fraction = crossing.alongX ? CrossingTowardsX(field, nextField, fraction, changed)
                                 : CrossingTowardsY(field, nextField, fraction, changed);
    }
    fractions(crossing.x, crossing.y) = fraction;
  }
}

float DigField::Contribution(Coord centre, std::int32_t x, std::int32_t y, float topFraction) const {
  const float botFraction = xPowers_.At(centre.tileX, x);
  const float botFractionBis = zPowers_.At(centre.tileY, y);
  if (botFractionBis == 0.0f && botFraction == 0.0f) return 1.0f;
  return topFraction / (botFractionBis + botFraction);
}

}  // namespace tc
