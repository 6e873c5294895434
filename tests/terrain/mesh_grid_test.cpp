/*
 * Checks how a MeshGrid is configured, saved, queried and smoothed against numbers worked out by
 * hand. Each test makes its own world and takes a new grid from it, and Configure has to come
 * before the arrays are read because it gives them their size. Cells hold 1 for solid and 0 for
 * open, and a flat record stores cell (x, y) at x * gridSize + y.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "terrain_test_world.h"

using tc::MeshGrid;

namespace {

TEST(GridBuilding, ConfigureBuildsASolidGridOfTheGivenSize) {
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(64, 0.25f);
  EXPECT_EQ(grid.gridSize, 64);
  EXPECT_EQ(grid.gridScale, 0.25f);
  for (const auto* array : {&grid.xPercents, &grid.yPercents, &grid.metaPercents}) {
    ASSERT_EQ(array->GetLength(0), 64);
    ASSERT_EQ(array->GetLength(1), 64);
    EXPECT_TRUE(std::all_of(array->values().begin(), array->values().end(), [](float v) { return v == 0.0f; }));
  }
  ASSERT_EQ(grid.map.values().size(), 4096u);
  EXPECT_TRUE(std::all_of(grid.map.values().begin(), grid.map.values().end(), [](int v) { return v == 1; }));
}

TEST(GridBuilding, ASavedRecordComesBackCellForCellAndSavesAgainUnchanged) {
  std::vector<int> map(9);
  std::vector<float> xs(9), ys(9), metas(9);
  for (int i = 0; i < 9; ++i) {
    map[i] = i % 2;
    xs[i] = i / 10.0f;
    ys[i] = 1.0f - i / 10.0f;
    metas[i] = i * 0.3f;
  }
  const tc::MeshGridData saved = tctest::Record(map, xs, ys, metas);
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(3, 0.5f, saved);
  EXPECT_EQ(grid.map(1, 2), map[1 * 3 + 2]);
  // Entry 6 holds 0.6 while the transposed cell (0, 2) holds 0.2, so swapped indices would fail
  // here.
  EXPECT_EQ(grid.xPercents(2, 0), xs[2 * 3 + 0]);
  const tc::MeshGridData again = grid.GetData();
  EXPECT_EQ(*again.map, map);
  EXPECT_EQ(*again.xPercents, xs);
  EXPECT_EQ(*again.yPercents, ys);
  EXPECT_EQ(*again.metaPercents, metas);
  // The grid owns its arrays: the record is not written through.
  grid.EditMesh(glm::vec3(0.0f), glm::vec3(0.0f), 1);
  EXPECT_EQ(*saved.metaPercents, metas);
}

TEST(GridBuilding, ASavedRecordThatDoesNotFitTheGridIsRefusedByName) {
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  const tc::MeshGridData shortField =
      tctest::Record(std::vector<int>(16, 1), std::vector<float>(16), std::vector<float>(16), std::vector<float>(9));
  EXPECT_THAT([&] { grid.Configure(4, 1.0f, shortField); },
              testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("metaPercents holds 9 values")));
  // The copy still carries the nine-value metaPercents, so the expected message also requires a
  // missing array to be reported ahead of a short one.
  tc::MeshGridData noFractions = shortField;
  noFractions.xPercents = nullptr;
  EXPECT_THAT([&] { grid.Configure(4, 1.0f, noFractions); },
              testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("no xPercents")));
}

TEST(GridBuilding, NeighbourWallsCountTheOutsideAsSolid) {
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(5, 1.0f);
  EXPECT_EQ(grid.GetNeighbourWalls(2, 2), 8);
  std::fill(grid.map.values().begin(), grid.map.values().end(), 0);
  // A corner has three neighbours inside and five outside, an edge cell five inside and three
  // outside, so an all-open map counts only the outside ones.
  EXPECT_EQ(grid.GetNeighbourWalls(0, 0), 5);
  EXPECT_EQ(grid.GetNeighbourWalls(4, 2), 3);
  EXPECT_TRUE(grid.IsInMapRange(4, 0));
  EXPECT_FALSE(grid.IsInMapRange(5, 0));
  EXPECT_FALSE(grid.IsInMapRange(0, -1));
}

TEST(GridBuilding, SmoothingWorksInPlaceSoLaterCellsSeeEarlierChanges) {
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(5, 1.0f);
  std::fill(grid.map.values().begin(), grid.map.values().end(), 0);
  // A count above four turns a cell solid and a count of exactly four leaves it as it was, which
  // the corner and edge cells below tell apart.
  grid.neighbourWallCount = 4;
  grid.smoothIteration = 1;
  grid.Smooth();
  EXPECT_EQ(grid.map(0, 0), 1);  // five outside neighbours
  EXPECT_EQ(grid.map(1, 0), 0);  // three outside plus the now solid (0, 0): four, unchanged
  EXPECT_EQ(grid.map(4, 0), 1);
  EXPECT_EQ(grid.map(0, 1), 0);  // three outside plus (0, 0)
  grid.smoothIteration = 0;
  const auto before = grid.map;
  grid.Smooth();
  EXPECT_EQ(grid.map, before);
}

}  // namespace
