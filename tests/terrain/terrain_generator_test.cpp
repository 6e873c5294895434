#include "terrain/terrain_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "terrain/mesh_generator.h"

#include "terrain_test_world.h"

using tc::MeshGrid;
using tc::TerrainGenerator;
using testing::ElementsAre;

namespace {

class TerrainGeneratorTest : public testing::Test {
 protected:
  // Sets the fields but builds nothing: GenerateTerrain reads them, so a test may still change
  // them before it calls that.
  TerrainGenerator& NewGenerator(int xs, int ys, int size, float scale) {
    engine::GameObject& object = world_.world().CreateObject("Terrain");
    // Its own position plays no part in the layout.
    object.transform().SetPosition(glm::vec3(100, 5, -40));
    auto& generator = object.AddComponent<TerrainGenerator>();
    generator.meshGridTemplate = tctest::kGridTemplate;
    generator.xSubdivisions = xs;
    generator.ySubdivisions = ys;
    generator.gridSize = size;
    generator.gridScale = scale;
    return generator;
  }
  static std::vector<glm::vec3> Centres(const TerrainGenerator& generator) {
    std::vector<glm::vec3> centres;
    for (const auto& grid : generator.meshGrids()) centres.push_back(grid->transform().position());
    return centres;
  }

  // GoogleTest makes a new fixture for each test, so grids do not carry over. The world's
  // constructor registers the template that NewGenerator names.
  tctest::TerrainTestWorld world_;
};

TEST_F(TerrainGeneratorTest, GridsShareTheirEdgeCellsAndSpreadAboutXZero) {
  TerrainGenerator& generator = NewGenerator(3, 2, 33, 0.25f);
  generator.GenerateTerrain();
  // Neighbours lie (33 - 1) × 0.25 = 8 apart, one cell less than the full width, which is what
  // makes the edge cells coincide. The second subdivision runs fastest: with two per column, index
  // 3 is column 1, row 1, at (0, 0, 8).
  EXPECT_THAT(Centres(generator), ElementsAre(glm::vec3(-8, 0, 0), glm::vec3(-8, 0, 8), glm::vec3(0, 0, 0),
                                              glm::vec3(0, 0, 8), glm::vec3(8, 0, 0), glm::vec3(8, 0, 8)));
  // The last column of cell centres of one grid is the first of the next.
  const MeshGrid& left = *generator.meshGrids()[0];
  const MeshGrid& middle = *generator.meshGrids()[2];
  EXPECT_EQ(left.CoordToWorldPoint({32, 7}), middle.CoordToWorldPoint({0, 7}));
  EXPECT_EQ(generator.meshGrids()[5]->gridSize, 33);
  EXPECT_EQ(generator.transform().childCount(), 6);
}

TEST_F(TerrainGeneratorTest, ASingleColumnLiesOnXZero) {
  TerrainGenerator& generator = NewGenerator(1, 3, 9, 0.5f);
  generator.GenerateTerrain();
  // The spacing is (9 - 1) × 0.5 = 4. Columns spread to both sides of x = 0, while rows start at z
  // = 0 and go one way.
  EXPECT_THAT(Centres(generator), ElementsAre(glm::vec3(0, 0, 0), glm::vec3(0, 0, 4), glm::vec3(0, 0, 8)));
}

TEST_F(TerrainGeneratorTest, AHitReachesGridsWithinOneAndAHalfWidthsOfItsProbe) {
  TerrainGenerator& generator = NewGenerator(3, 2, 33, 0.25f);
  generator.GenerateTerrain();
  // Grid 2 is centred on the origin; half = 0.25 × 33 × 1.5 = 12.375.
  EXPECT_TRUE(generator.IsCandidate(2, glm::vec3(12, 0, 0), 4));   // probe x = 11
  EXPECT_FALSE(generator.IsCandidate(2, glm::vec3(14, 0, 0), 4));  // probe x = 13
  EXPECT_TRUE(generator.IsCandidate(2, glm::vec3(0, 0, 0), 4));    // no direction: the probe is the hit
  // This corner is about 17.5 from the centre yet still counts, so the reach is a square measured
  // along each axis, not a circle.
  EXPECT_TRUE(generator.IsCandidate(2, glm::vec3(12.375f, 0, 12.375f), 0));
}

TEST_F(TerrainGeneratorTest, AStrokeDigsExactlyTheCandidateGrids) {
  TerrainGenerator& generator = NewGenerator(3, 2, 33, 0.25f);
  generator.GenerateTerrain();
  const glm::vec3 hit(13, 0, 1);
  generator.EditMeshGrids(glm::vec3(12, 0, 1), hit, 2);
  for (int index = 0; index < 6; ++index) {
    // IsCandidate depends on the layout and the hit, not on what has been dug, so asking after the
    // stroke gives the same answer as before it.
    const MeshGrid& grid = *generator.meshGrids()[index];
    // The corner cell lies well away from the stroke, but an edited grid has its field raised even
    // there, while an untouched grid keeps 0.
    const bool dug = grid.metaPercents(0, 0) > 0.0f;
    EXPECT_EQ(dug, generator.IsCandidate(index, hit, 2)) << "grid " << index;
  }
}

// The wall corners a grid draws on the line z = seamZ (world x, to a ten-thousandth), from the mesh.
std::set<long> WallCornersOnSeam(const MeshGrid& grid, float seamZ) {
  const tc::MeshGenerator& mesh = *grid.gameObject().GetComponent<tc::MeshGenerator>();
  std::set<long> corners;
  for (const glm::vec3& local : mesh.wallVertices()) {
    const glm::vec3 at = local + grid.transform().position();
    if (std::abs(at.z - seamZ) < 1e-4f) corners.insert(std::lround(at.x * 1e4f));
  }
  return corners;
}

// A drag across the seam between two grids, from the side where the grids' fields differ most.
void DragAcrossSeam(TerrainGenerator& generator) {
  glm::vec3 previous(-2.1f, 0, 1.3f);
  for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
    const glm::vec3 hit = glm::mix(glm::vec3(-2.1f, 0, 1.3f), glm::vec3(1.7f, 0, 7.1f), t);
    generator.EditMeshGrids(previous, hit, 2);
    previous = hit;
  }
}

TEST_F(TerrainGeneratorTest, BothGridsDrawTheSameTrenchRimAlongTheirSeam) {
  for (const bool stitched : {true, false}) {
    TerrainGenerator& generator = NewGenerator(1, 2, 17, 0.5f);
    generator.stitchSeams = stitched;
    generator.GenerateTerrain();
    DragAcrossSeam(generator);
    // Grid 0's last row of cell centres and grid 1's first lie on z = 4.
    const std::set<long> below = WallCornersOnSeam(*generator.meshGrids()[0], 4.0f);
    const std::set<long> above = WallCornersOnSeam(*generator.meshGrids()[1], 4.0f);
    ASSERT_FALSE(above.empty());
    // Left as each grid dug it, the rims miss each other: the fixture shows the fault.
    if (stitched)
      EXPECT_EQ(below, above) << "a gap or an overlap between the grids' walls on the seam";
    else
      EXPECT_NE(below, above);
  }
}

TEST_F(TerrainGeneratorTest, RebuildingReplacesTheGridsAndZeroSubdivisionsBuildNone) {
  TerrainGenerator& generator = NewGenerator(2, 2, 9, 1.0f);
  generator.GenerateTerrain();
  const engine::ObjectRef first = generator.meshGrids()[0]->gameObject().ref();
  tc::TerrainGeneratorData data;
  data.terrainSettings = tc::TerrainSettings(1, 2, 5, 0.5f);
  // Two empty records match the 1 × 2 settings; they build grids without saved state.
  data.meshGridsDatas.resize(2);
  generator.GenerateTerrain(data);
  EXPECT_EQ(generator.transform().childCount(), 2);
  EXPECT_EQ(generator.GetTerrainSettings(), tc::TerrainSettings(1, 2, 5, 0.5f));
  // The old grids leave the generator's children at once, as the count of 2 shows, but the
  // reference is checked after a world step, when their destruction has been carried out.
  world_.world().Step(0.02f);
  EXPECT_FALSE(first);

  // 0 × 4 gives no grids, so the record list has to be empty as well.
  data.terrainSettings = tc::TerrainSettings(0, 4, 5, 0.5f);
  data.meshGridsDatas.clear();
  generator.GenerateTerrain(data);
  EXPECT_EQ(generator.transform().childCount(), 0);
  EXPECT_TRUE(generator.meshGrids().empty());
  // Digging with no grids must simply return.
  generator.EditMeshGrids(glm::vec3(0.0f), glm::vec3(0.0f), 3);
}

TEST_F(TerrainGeneratorTest, TheCurrentTerrainReadsBackInTheStoredOrder) {
  TerrainGenerator& generator = NewGenerator(2, 3, 9, 0.5f);
  generator.GenerateTerrain();
  // Both points are the same, which digs a single spot. It gives the records something besides
  // fresh state to carry.
  generator.EditMeshGrids(glm::vec3(1, 0, 1), glm::vec3(1, 0, 1), 2);
  const std::vector<tc::MeshGridData> records = generator.GetMeshGridDatas();
  ASSERT_EQ(records.size(), 6u);
  for (size_t k = 0; k < records.size(); ++k)
    EXPECT_EQ(*records[k].metaPercents, std::vector<float>(generator.meshGrids()[k]->metaPercents.values().begin(),
                                                           generator.meshGrids()[k]->metaPercents.values().end()));
}

TEST(TerrainGeneratorData, CopiesShareTheFlatArraysInNewRecords) {
  tc::TerrainGeneratorData data;
  data.terrainSettings = tc::TerrainSettings(2, 3, 2, 1.0f);
  for (int k = 0; k < 6; ++k)
    data.meshGridsDatas.push_back(tctest::Record(std::vector<int>(4, k % 2), std::vector<float>(4),
                                                 std::vector<float>(4), std::vector<float>(4)));
  const std::vector<tc::MeshGridData> copies = data.GetMeshGridDatasCopy();
  ASSERT_EQ(copies.size(), 6u);
  for (size_t k = 0; k < copies.size(); ++k) {
    // Comparing addresses, not contents, proves that the arrays are shared. Sharing works because
    // they are const behind shared pointers, so no holder can change them for another.
    EXPECT_EQ(copies[k].map.get(), data.meshGridsDatas[k].map.get());
    EXPECT_EQ(copies[k].metaPercents.get(), data.meshGridsDatas[k].metaPercents.get());
  }
  EXPECT_EQ(data.GetTerrainSettingsCopy(), data.terrainSettings);
}

}  // namespace
