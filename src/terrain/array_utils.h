#pragma once
#include <cstdint>
#include <vector>

#include "terrain/array_2d.h"

namespace tc {

// Moves cell arrays between the square form used at run time and the flat form a level stores.
class ArrayUtils {
 public:
  ArrayUtils() = delete;

  // The largest square the flat array fills, first index major; the rest is ignored.
  static Array2D<std::int32_t> OneDimensionalArrayToTwoDimensionalArray(const std::vector<std::int32_t>& flat);
  // As above, for floats.
  static Array2D<float> OneDimensionalArrayToTwoDimensionalArray(const std::vector<float>& flat);
  // The elements first index major; logs the element count.
  static std::vector<std::int32_t> TwoDimensionalArrayToOneDimensionalArray(const Array2D<std::int32_t>& square);
  // As above, for floats, without the log line.
  static std::vector<float> TwoDimensionalArrayToOneDimensionalArray(const Array2D<float>& square);
};

}  // namespace tc
