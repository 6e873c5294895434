#pragma once
#include <cstdint>

#include "terrain/array_2d.h"

namespace tc {

// The four cell arrays of a grid that a dig reads and changes, all gridSize × gridSize.
struct GridCells {
  Array2D<std::int32_t>& map;
  Array2D<float>& xPercents;
  Array2D<float>& yPercents;
  Array2D<float>& metaPercents;
};

}  // namespace tc
