#include <gtest/gtest.h>

#include "game/level_builder.h"

namespace {

engine::Json Source() {
  return {{"name", "Long pit"},
          {"grid", {{"x", 1}, {"y", 3}, {"size", 16}, {"scale", 0.5}}},
          {"pits", {{{"stroke", {{0, 0}, {0, 18}}}, {"radius", 2}}}},
          {"objects", engine::Json::array()},
          {"solution", {{"strokes", {{{0, 0}, {0, 1}}}}, {"seconds", 10}}}};
}

// The cell of a grid (row j) under world (0, z): grids are 7.5 units apart along z.
int CellAt(const tc::LevelDefinition& level, int gridRow, float z) {
  const auto& map = *level.terrain->meshGridsDatas.at(static_cast<size_t>(gridRow)).map;
  const float local = z - 7.5f * static_cast<float>(gridRow) + 4.0f;  // half the grid is 16 × 0.5 / 2
  const int tileX = 8, tileY = static_cast<int>(local / 0.5f);
  return map.at(static_cast<size_t>(tileX * 16 + tileY));
}

TEST(LevelBuilder, ALongPitIsDugThroughEveryGridItCrosses) {
  const tc::LevelDefinition level = tc::BuildLevel(Source(), "long.json");
  ASSERT_EQ(level.terrain->meshGridsDatas.size(), 3u);
  EXPECT_EQ(CellAt(level, 0, 1.0f), 0);
  EXPECT_EQ(CellAt(level, 1, 7.5f), 0);
  EXPECT_EQ(CellAt(level, 2, 15.0f), 0);
  // Beside the pit the ground stays solid.
  EXPECT_EQ((*level.terrain->meshGridsDatas[1].map)[0], 1);
}

TEST(LevelBuilder, ABadSourceIsNamedWithItsField) {
  engine::Json source = Source();
  source["pits"][0]["radius"] = 0;
  try {
    tc::BuildLevel(source, "long.json");
    FAIL() << "accepted";
  } catch (const tc::LevelFileError& e) {
    EXPECT_STREQ(e.what(), "long.json: pits[0].radius: expected a whole number of at least 1");
  }
}

}  // namespace
