/*
 * Pins down how strokes change a grid's field, cells and crossings, using small cases worked out
 * by hand. A blob of radius R adds R^4 / (dx^4 + dy^4) to a cell, with distances counted in cells
 * from its centre, and a cell opens when its field reaches 1. Fields add up over strokes, so a
 * saved grid has to keep them for later digging to match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "terrain/grid_line.h"
#include "terrain_test_world.h"

using tc::Coord;
using tc::MeshGrid;
using testing::ElementsAre;

namespace {

// The grid of the examples: side 21, scale 1, at the origin, so cell (t, u) is centred on
// (t - 10, 0, u - 10).
class DigFieldTest : public testing::Test {
 protected:
  MeshGrid& NewGrid(int size = 21, float scale = 1.0f, glm::vec3 position = glm::vec3(0.0f)) {
    MeshGrid& grid = world_.NewGrid(position);
    grid.Configure(size, scale);
    return grid;
  }
  // One blob on the cell centred on (x, 0, z).
  static void Tap(MeshGrid& grid, float x, float z, int radius) {
    grid.EditMesh(glm::vec3(x, 0, z), glm::vec3(x, 0, z), radius);
  }
  static int OpenCells(const MeshGrid& grid) {
    return static_cast<int>(std::count(grid.map.values().begin(), grid.map.values().end(), 0));
  }

  tctest::TerrainTestWorld world_;
};

TEST_F(DigFieldTest, OneBlobAddsRToTheFourthOverTheSumOfFourthPowers) {
  MeshGrid& grid = NewGrid();
  Tap(grid, 0, 0, 3);
  // At the centre the sum is 0 and the cell receives 1 instead of a quotient. An offset of (3, 0)
  // gives exactly 1 and opens, so the threshold is inclusive; (3, 1) gives 81 / 82 and stays
  // solid.
  EXPECT_EQ(grid.metaPercents(10, 10), 1.0f);
  EXPECT_EQ(grid.metaPercents(13, 10), 81.0f / 81.0f);
  EXPECT_EQ(grid.map(13, 10), 0);
  EXPECT_EQ(grid.metaPercents(12, 12), 81.0f / 32.0f);
  EXPECT_EQ(grid.map(12, 12), 0);
  EXPECT_EQ(grid.metaPercents(13, 11), 81.0f / 82.0f);
  EXPECT_EQ(grid.map(13, 11), 1);
}

TEST_F(DigFieldTest, TheDiskOfRadiusTwoOpensThirteenCells) {
  MeshGrid& grid = NewGrid();
  Tap(grid, 0, 0, 2);
  // dx^4 + dy^4 is at most 16 for the centre, its four neighbours, the four diagonals and the four
  // cells two away on an axis; (2, 1) already gives 17.
  EXPECT_EQ(OpenCells(grid), 13);
}

TEST_F(DigFieldTest, OverlappingBlobsAddUpAndOpenWhatNeitherOpensAlone) {
  MeshGrid& grid = NewGrid();
  Tap(grid, -2, 0, 2);
  EXPECT_EQ(grid.metaPercents(10, 11), 16.0f / 17.0f);
  EXPECT_EQ(grid.map(10, 11), 1);
  Tap(grid, 2, 0, 2);
  EXPECT_EQ(grid.metaPercents(10, 11), 16.0f / 17.0f + 16.0f / 17.0f);
  EXPECT_EQ(grid.map(10, 11), 0);
}

TEST_F(DigFieldTest, CrossingsLieWhereTheLineBetweenTwoFieldValuesReachesOne) {
  MeshGrid& grid = NewGrid(4);
  grid.metaPercents(1, 1) = 2.0f;
  grid.metaPercents(2, 1) = 0.5f;
  grid.metaPercents(0, 1) = 0.5f;
  grid.metaPercents(0, 2) = 2.0f;
  // A blob of radius 0 far outside adds nothing, so the crossings follow the field set above.
  Tap(grid, -100, -100, 0);
  // Along x the field falls from 2 to 0.5 and reaches 1 after (2 - 1) / 1.5 = 2/3 of the way;
  // along y it rises, giving (1 - 0.5) / 1.5 = 1/3.
  EXPECT_FLOAT_EQ(grid.xPercents(1, 1), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(grid.yPercents(0, 1), 1.0f / 3.0f);
  // Equal neighbours keep their old fraction.
  grid.xPercents(2, 2) = 0.25f;
  Tap(grid, -100, -100, 0);
  EXPECT_EQ(grid.xPercents(2, 2), 0.25f);
}

TEST_F(DigFieldTest, AStrokeStampsTheHitCellThenTheLineFromThePreviousPoint) {
  MeshGrid& stroked = NewGrid();
  MeshGrid& tapped = NewGrid();
  stroked.EditMesh(glm::vec3(-3, 0, 0), glm::vec3(0, 0, 0), 2);
  // The hit at 0 comes first, then the line from -3 up to but not including 0. Equality is exact,
  // so the float sums have to be taken in the same order.
  for (float x : {0.0f, -3.0f, -2.0f, -1.0f}) Tap(tapped, x, 0, 2);
  EXPECT_EQ(stroked.metaPercents, tapped.metaPercents);
  EXPECT_EQ(stroked.xPercents, tapped.xPercents);
  EXPECT_EQ(stroked.yPercents, tapped.yPercents);
  EXPECT_EQ(stroked.map, tapped.map);
  // A stroke whose ends coincide stamps the hit cell alone.
  MeshGrid& once = NewGrid();
  Tap(once, 0, 0, 2);
  MeshGrid& twice = NewGrid();
  Tap(twice, 0, 0, 2);
  Tap(twice, 0, 0, 2);
  EXPECT_EQ(once.metaPercents(10, 10), 1.0f);
  EXPECT_EQ(twice.metaPercents(10, 10), 2.0f);
}

TEST_F(DigFieldTest, WorldPointsTruncateTowardsZeroIntoCells) {
  MeshGrid& grid = NewGrid(64, 1.0f, glm::vec3(5, 0, -7));
  // The grid's centre lies at 31.5 in cells and truncates to 31. Cell 10 is 10 - 31.5 = -21.5 from
  // it; 0.4 lower is 9.6 and gives cell 9, 0.9 higher is 10.9 and still gives cell 10.
  EXPECT_EQ(grid.WorldPointToTile(glm::vec3(5, 0, -7)), Coord(31, 31));
  const glm::vec3 centre = grid.CoordToWorldPoint(Coord(10, 10));
  EXPECT_EQ(centre, glm::vec3(5 - 21.5f, 0, -7 - 21.5f));
  EXPECT_EQ(grid.WorldPointToTile(centre), Coord(10, 10));
  EXPECT_EQ(grid.WorldPointToTile(centre + glm::vec3(-0.4f, 0, 0)), Coord(9, 10));
  EXPECT_EQ(grid.WorldPointToTile(centre + glm::vec3(0.9f, 0, 0.9f)), Coord(10, 10));
  // Far outside the 32-bit cell range the cells saturate.
  EXPECT_EQ(grid.WorldPointToTile(glm::vec3(1e30f, 0, -1e30f)), Coord(2147483647, -2147483647 - 1));
}

TEST(GridLine, WalksTheLongerAxisAndStepsTheShorterOneOnTheWay) {
  std::vector<Coord> line;
  tc::GetLine(Coord(0, 0), Coord(5, 2), line);
  // The line has as many cells as the longer axis is long, 5 here, and leaves out its end, which
  // EditMesh stamps separately.
  EXPECT_THAT(line, ElementsAre(Coord(0, 0), Coord(1, 0), Coord(2, 1), Coord(3, 1), Coord(4, 2)));
  line.clear();
  tc::GetLine(Coord(3, 3), Coord(3, 3), line);
  EXPECT_TRUE(line.empty());
  tc::GetLine(Coord(0, 0), Coord(-1, -3), line);
  EXPECT_THAT(line, ElementsAre(Coord(0, 0), Coord(0, -1), Coord(-1, -2)));
}

TEST_F(DigFieldTest, SavingThenLoadingThenDiggingMatchesDiggingTheOriginal) {
  MeshGrid& original = NewGrid(33, 0.25f);
  original.EditMesh(glm::vec3(-2, 0, -1), glm::vec3(1.5f, 0, 2), 3);
  original.EditMesh(glm::vec3(1.5f, 0, 2), glm::vec3(3, 0, -3), 2);
  tc::MeshGridData saved;
  {
    engine::LogCapture log;
    saved = original.GetData();
    // 33 * 33 = 1089. There is one line because flattening logs for the integer map but not for
    // the float arrays.
    EXPECT_THAT(log.lines(), ElementsAre("Array size : 1089"));
  }
  MeshGrid& restored = world_.NewGrid();
  restored.Configure(33, 0.25f, saved);
  for (MeshGrid* grid : {&original, &restored}) grid->EditMesh(glm::vec3(3, 0, -3), glm::vec3(-3, 0, 3.5f), 2);
  EXPECT_EQ(restored.map, original.map);
  EXPECT_EQ(restored.xPercents, original.xPercents);
  EXPECT_EQ(restored.yPercents, original.yPercents);
  EXPECT_EQ(restored.metaPercents, original.metaPercents);
}

}  // namespace
