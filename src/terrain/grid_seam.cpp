#include "terrain/grid_seam.h"

#include <algorithm>

#include "terrain/mesh_grid.h"

namespace tc {
namespace {

template <class T>
bool CopyLine(Array2D<T>& to, const Array2D<T>& from, bool alongX, int last) {
  bool changed = false;
  for (int k = 0; k < to.GetLength(alongX ? 1 : 0); ++k) {
    T& value = alongX ? to(last, k) : to(k, last);
    const T& source = alongX ? from(0, k) : from(k, 0);
    changed |= value != source;
    value = source;
  }
  return changed;
}

}  // namespace

bool StitchSeam(MeshGrid& grid, const MeshGrid& next, bool alongX) {
  const int last = grid.gridSize - 1;
  if (last < 1 || next.gridSize != grid.gridSize) return false;
  bool changed = CopyLine(grid.map, next.map, alongX, last);
  changed |= CopyLine(grid.xPercents, next.xPercents, alongX, last);
  changed |= CopyLine(grid.yPercents, next.yPercents, alongX, last);
  changed |= CopyLine(grid.metaPercents, next.metaPercents, alongX, last);
  if (!changed) return false;
  // The crossing from the line before the seam into it, as a dig works it out, from the new field.
  const Array2D<float>& m = grid.metaPercents;
  for (int k = 0; k < last; ++k) {
    if (alongX) {
      const float d = m(last, k) - m(last - 1, k);
      if (d != 0.0f) grid.xPercents(last - 1, k) = std::clamp((1.0f - m(last - 1, k)) / d, 0.0f, 1.0f);
    } else {
      const float d = m(k, last - 1) - m(k, last);
      if (d != 0.0f) grid.yPercents(k, last - 1) = std::clamp(1.0f - (1.0f - m(k, last)) / d, 0.0f, 1.0f);
    }
  }
  return true;
}

}  // namespace tc
