/*
 * Checks the conversion between square two-dimensional arrays and flat ones, where element (x, y)
 * of a square of side n sits at x * n + y, along with the size line that flattening integers logs.
 */
#include "terrain/array_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"

using tc::Array2D;
using tc::ArrayUtils;
using testing::ElementsAre;

namespace {

TEST(ArrayUtils, FlatArraysHoldTheFirstIndexMajorAndConvertBack) {
  Array2D<std::int32_t> square(4, 4);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) square(x, y) = 10 * x + y;
  std::vector<std::int32_t> flat;
  {
    engine::LogCapture log;
    flat = ArrayUtils::TwoDimensionalArrayToOneDimensionalArray(square);
    EXPECT_THAT(log.lines(), ElementsAre("Array size : 16"));
  }
  EXPECT_THAT(flat, ElementsAre(0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33));
  EXPECT_EQ(ArrayUtils::OneDimensionalArrayToTwoDimensionalArray(flat), square);
}

TEST(ArrayUtils, AFlatArrayIsCutToTheLargestSquareItFills) {
  std::vector<std::int32_t> seventeen(17);
  for (int i = 0; i < 17; ++i) seventeen[i] = i;
  // The root of 17 is about 4.12, so the side is 4 and element 16 is dropped; (3, 3) reads 3 * 4 +
  // 3 = 15.
  const Array2D<std::int32_t> square = ArrayUtils::OneDimensionalArrayToTwoDimensionalArray(seventeen);
  ASSERT_EQ(square.GetLength(0), 4);
  ASSERT_EQ(square.GetLength(1), 4);
  EXPECT_EQ(square(3, 3), 15);
  EXPECT_EQ(ArrayUtils::OneDimensionalArrayToTwoDimensionalArray(std::vector<float>{}).GetLength(0), 0);
  // Past 2^24 elements the count as a float can round up to the next square (4098² - 1 becomes
  // 4098²); the side must still fit the array.
  const std::vector<float> justShort(4098u * 4098u - 1u);
  // The count is 16793603, and floats this large are 2 apart. A side of 4098 would need one
  // element more than there is, while 4097 * 4097 = 16785409 fits.
  EXPECT_EQ(ArrayUtils::OneDimensionalArrayToTwoDimensionalArray(justShort).GetLength(0), 4097);
}

TEST(ArrayUtils, OnlyTheIntegerFlatteningLogsItsSize) {
  engine::LogCapture log;
  ArrayUtils::TwoDimensionalArrayToOneDimensionalArray(Array2D<std::int32_t>(64, 64));
  ArrayUtils::TwoDimensionalArrayToOneDimensionalArray(Array2D<float>(64, 64));
  EXPECT_THAT(log.lines(), ElementsAre("Array size : 4096"));
}

}  // namespace
