#include "terrain/array_utils.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace tc {
namespace {

// The side of the largest square the flat array fills: the truncated root of the count taken as a
// float. Above 2^24 elements the float can round the count up to the next square, which would read
// past the end, so the side steps back until its square fits.
int SquareSide(size_t count) {
  auto side = static_cast<long long>(std::sqrt(static_cast<float>(count)));
  while (side > 0 && static_cast<unsigned long long>(side * side) > count) --side;
  return static_cast<int>(side);
}

template <class T>
Array2D<T> ToSquare(const std::vector<T>& flat) {
  const int side = SquareSide(flat.size());
  Array2D<T> square(side, side);
  // square[i, j] = flat[i * side + j] is exactly the square's own storage order.
  std::copy_n(flat.begin(), static_cast<size_t>(side) * side, square.values().begin());
  return square;
}

template <class T>
std::vector<T> ToFlat(const Array2D<T>& square) {
  const auto values = square.values();
  return std::vector<T>(values.begin(), values.end());
}

}  // namespace

Array2D<std::int32_t> ArrayUtils::OneDimensionalArrayToTwoDimensionalArray(const std::vector<std::int32_t>& flat) {
  return ToSquare(flat);
}

Array2D<float> ArrayUtils::OneDimensionalArrayToTwoDimensionalArray(const std::vector<float>& flat) {
  return ToSquare(flat);
}

std::vector<std::int32_t> ArrayUtils::TwoDimensionalArrayToOneDimensionalArray(const Array2D<std::int32_t>& square) {
  const size_t count = static_cast<size_t>(square.GetLength(0)) * square.GetLength(1);
  engine::LogDebug("Array size : " + std::to_string(count));
  return ToFlat(square);
}

std::vector<float> ArrayUtils::TwoDimensionalArrayToOneDimensionalArray(const Array2D<float>& square) {
  return ToFlat(square);
}

}  // namespace tc
