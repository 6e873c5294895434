#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "platform/render/mesh_filter.h"
#include "terrain/mesh_generator.h"
#include "terrain/reference/reference_mesh_grid.h"
#include "terrain/reference/reference_terrain.h"
#include "terrain/terrain_generator.h"
#include "terrain_test_world.h"

// The fast grid against the literal transcription: identical cells, vertices, triangles, normals,
// texture coordinates, outlines and walls, bit for bit, over random saved states and strokes.

using tc::MeshGrid;
using tcref::ReferenceMeshGrid;

namespace {

template <class T>
std::vector<std::vector<T>> Nested(const tc::Array2D<T>& square) {
  std::vector<std::vector<T>> nested(square.GetLength(0));
  for (int i = 0; i < square.GetLength(0); ++i) nested[i].assign(square.Row(i), square.Row(i) + square.GetLength(1));
  return nested;
}

// Float arrays compared by bit pattern, so -0 and NaN payloads count too.
template <class T>
std::vector<std::uint32_t> Bits(const std::vector<T>& values) {
  std::vector<std::uint32_t> bits;
  for (const T& v : values) {
    if constexpr (std::is_same_v<T, float>) {
      bits.push_back(std::bit_cast<std::uint32_t>(v));
    } else {
      // A vector type adds its components one after another, so two glm::vec3 values give six
      // words.
      for (int k = 0; k < T::length(); ++k) bits.push_back(std::bit_cast<std::uint32_t>(v[k]));
    }
  }
  return bits;
}

void ExpectSameCells(const MeshGrid& grid, const ReferenceMeshGrid& reference, const std::string& where) {
  EXPECT_EQ(Nested(grid.map), reference.map) << where;
  const std::pair<const tc::Array2D<float>*, const std::vector<std::vector<float>>*> floats[] = {
      {&grid.xPercents, &reference.xPercents},
      {&grid.yPercents, &reference.yPercents},
      {&grid.metaPercents, &reference.metaPercents}};
  for (const auto& [mine, theirs] : floats) {
    const auto nested = Nested(*mine);
    // Both sides must have the same number of rows, since the reference is indexed by the grid's
    // row count. The first differing row ends the helper.
    for (size_t i = 0; i < nested.size(); ++i) ASSERT_EQ(Bits(nested[i]), Bits((*theirs)[i])) << where << " row " << i;
  }
}

// The cave surface is read from the mesh the filter holds, so the hand-over to the filter is
// covered too; outlines and walls come from the generator's own buffers. Vertices are compared
// first because triangles and outlines are indices into them.
void ExpectSameMeshes(const MeshGrid& grid, const ReferenceMeshGrid& reference, const std::string& where) {
  const auto& generator = *grid.gameObject().GetComponent<tc::MeshGenerator>();
  const engine::Mesh& cave = *grid.gameObject().GetComponent<engine::MeshFilter>()->mesh;
  const tcref::ReferenceMesh& expected = reference.mesh();
  ASSERT_EQ(Bits(cave.vertices), Bits(expected.vertices)) << where;
  ASSERT_EQ(std::vector<int>(cave.triangles.begin(), cave.triangles.end()), expected.triangles) << where;
  ASSERT_EQ(Bits(cave.uv), Bits(expected.uvs)) << where;
  ASSERT_EQ(Bits(cave.normals), Bits(expected.normals)) << where;
  std::vector<std::vector<int>> outlines;
  for (size_t o = 0; o < generator.outlines().size(); ++o)
    outlines.emplace_back(generator.outlines()[o].begin(), generator.outlines()[o].end());
  ASSERT_EQ(outlines, expected.outlines) << where;
  ASSERT_EQ(Bits(generator.wallVertices()), Bits(expected.wallVertices)) << where;
  ASSERT_EQ(std::vector<int>(generator.wallTriangles().begin(), generator.wallTriangles().end()),
            expected.wallTriangles)
      << where;
}

struct DifferentialCase {
  int size;
  float scale;
  glm::vec3 position;
  bool arbitraryState;  // random cells instead of a fresh solid grid
  unsigned seed;
};

// Random cells: open patches, fractions often exactly 0 or 1, any field.
tc::MeshGridData RandomState(int size, std::mt19937& random) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<int> map(size * size);
  std::vector<float> xs(size * size), ys(size * size), metas(size * size);
  // One draw per state sets the share of open cells, so states range from almost solid to almost
  // open.
  const float openness = unit(random);
  for (int i = 0; i < size * size; ++i) {
    map[i] = unit(random) < openness ? 0 : 1;
    auto fraction = [&] {
      const float pick = unit(random);
      // About a fifth of the fractions are exactly 0 and a fifth exactly 1, where crossing points
      // fall onto cell centres: a pick of 0.1 gives 0, 0.3 gives 1, and 0.7 draws a new number.
      return pick < 0.2f ? 0.0f : pick < 0.4f ? 1.0f : unit(random);
    };
    xs[i] = fraction();
    ys[i] = fraction();
    // Fields agree with the map: an open cell gets 1 or more and a solid one less than 1, the same
    // threshold strokes use.
    metas[i] = map[i] == 0 ? 1.0f + 3.0f * unit(random) : unit(random);
  }
  return tctest::Record(map, xs, ys, metas);
}

class Differential : public testing::TestWithParam<DifferentialCase> {};

TEST_P(Differential, RandomStrokesGiveTheSameCellsAndMeshesAsTheTranscription) {
  const DifferentialCase& c = GetParam();
  std::mt19937 random(c.seed);
  // An empty record makes Configure start from a solid grid. The state and the strokes draw from
  // one generator, so adding a draw to RandomState changes the strokes too.
  const tc::MeshGridData state = c.arbitraryState ? RandomState(c.size, random) : tc::MeshGridData{};
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid(c.position);
  grid.Configure(c.size, c.scale, state);
  ReferenceMeshGrid reference;
  reference.position = c.position;
  reference.Configure(c.size, c.scale, state);
  ExpectSameMeshes(grid, reference, "after loading");

  // Strokes anywhere within one and a half grid widths, like the hits a terrain routes to a grid.
  const float reach = 1.5f * c.size * c.scale;
  // For size 64 and scale 0.25 reach is 24, while the grid ends about 8 from its centre, so
  // strokes also land partly or wholly outside it.
  std::uniform_real_distribution<float> offset(-reach, reach);
  std::uniform_int_distribution<int> radius(0, 4);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  glm::vec3 previous = c.position;
  for (int stroke = 0; stroke < 8; ++stroke) {
    const glm::vec3 hit = c.position + glm::vec3(offset(random), 0, offset(random));
    // About three strokes in ten become taps of length 0, for which the 1e-6 floor below keeps the
    // division finite. The others go on from the last hit and are cut to six cells: at scale 0.25
    // a distance of 12 is multiplied by 1.5 / 12 = 0.125.
    if (unit(random) < 0.3f) previous = hit;
    // Keep the strokes short enough for the slow transcription.
    previous = hit + (previous - hit) * std::min(1.0f, 6.0f * c.scale / std::max(glm::length(previous - hit), 1e-6f));
    const int r = radius(random);
    grid.EditMesh(previous, hit, r);
    reference.EditMesh(previous, hit, r);
    const std::string where = "stroke " + std::to_string(stroke);
    ExpectSameCells(grid, reference, where);
    ExpectSameMeshes(grid, reference, where);
    // Cells and fields carry over from stroke to stroke, so after one mismatch the later
    // comparisons would mostly repeat it.
    if (HasFatalFailure()) return;
    previous = hit;
  }
}

INSTANTIATE_TEST_SUITE_P(States, Differential,
                         testing::Values(DifferentialCase{64, 0.25f, glm::vec3(0.0f), false, 1},
                                         DifferentialCase{64, 0.25f, glm::vec3(-15.75f, 0, 31.5f), true, 2},
                                         DifferentialCase{33, 0.3f, glm::vec3(3.7f, 0, -12.1f), false, 3},
                                         DifferentialCase{33, 0.3f, glm::vec3(3.7f, 0, -12.1f), true, 4},
                                         DifferentialCase{17, 1.0f, glm::vec3(0.5f, 0, 0.5f), true, 5},
                                         DifferentialCase{16, 0.1337f, glm::vec3(-1, 0, 2), true, 6},
                                         DifferentialCase{3, 0.5f, glm::vec3(0.0f), true, 7},
                                         DifferentialCase{2, 1.0f, glm::vec3(0.0f), true, 8}),
                         [](const testing::TestParamInfo<DifferentialCase>& param) {
                           // Test names must be unique and hold only letters, digits and
                           // underscores; the seed keeps them apart, as in size64_fresh_seed1.
                           return "size" + std::to_string(param.param.size) +
                                  (param.param.arbitraryState ? "_saved" : "_fresh") + "_seed" +
                                  std::to_string(param.param.seed);
                         });

// Cell states other than 0 and 1, and fractions off the cell side, which the game never writes:
// both builders must still agree (the normals then come from the renderer's full recomputation).
TEST(DifferentialMesh, UnusualCellsBuildTheSameMesh) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> wide(-0.5f, 1.5f);
  std::uniform_int_distribution<int> state(0, 3);
  for (int round = 0; round < 6; ++round) {
    const int size = 12 + round;
    std::vector<int> map(size * size);
    std::vector<float> xs(size * size), ys(size * size), metas(size * size, 0.0f);
    for (int i = 0; i < size * size; ++i) {
      // Draws 0 to 3 become 2, 1, 0 and 1, so about a quarter of the cells hold the unusual state
      // 2.
      map[i] = state(random) == 0 ? 2 : state(random) % 2;
      xs[i] = round % 2 == 0 ? wide(random) : 0.5f;
      ys[i] = wide(random);
    }
    const tc::MeshGridData data = tctest::Record(map, xs, ys, metas);
    tctest::TerrainTestWorld world;
    MeshGrid& grid = world.NewGrid();
    grid.Configure(size, 0.7f, data);
    ReferenceMeshGrid reference;
    reference.Configure(size, 0.7f, data);
    ExpectSameMeshes(grid, reference, "round " + std::to_string(round));
  }
}

// A crossing whose two fields end a stroke equal keeps the fraction of the last blob that still
// told them apart. Fields one step apart above 1, and blobs so far away that they add the same to
// every cell of a column, make that happen.
TEST(DifferentialStroke, ACrossingThatEndsEqualKeepsItsLastDifferingFraction) {
  const int size = 8;
  std::vector<float> metas(size * size);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) metas[x * size + y] = y % 2 == 0 ? 1.0f : std::nextafter(1.0f, 2.0f);
  const tc::MeshGridData data = tctest::Record(std::vector<int>(size * size, 1), std::vector<float>(size * size, 0.5f),
                                               std::vector<float>(size * size, 0.5f), metas);
  // Cell t is centred on x = t - 3.5; two blobs, on cells -2000 and -2001.
  const glm::vec3 hit(-2003.5f, 0, -0.5f), previous(-2004.5f, 0, -0.5f);
  // Each blob adds about (1760 / 2000)^4 = 0.6 to these cells. After the first the fields are near
  // 1.6, where neighbours one step apart stay distinct; the second takes them near 2.2, where
  // floats lie twice as far apart and some pairs round to the same value.
  const int radius = 1760;

  // Stamps the two blobs one at a time to see the field between them, in the order EditMesh uses:
  // the hit cell first, then the line from the previous point, which here is the single cell
  // -2001.
  ReferenceMeshGrid stepwise;
  stepwise.Configure(size, 1.0f, data);
  std::vector<std::vector<float>> afterFirst;
  stepwise.DrawCircle(stepwise.WorldPointToTile(hit), radius);
  afterFirst = stepwise.metaPercents;
  stepwise.DrawCircle(stepwise.WorldPointToTile(previous), radius);
  int endedEqualAfterDiffering = 0;
  for (int x = 0; x < size - 1; ++x)
    for (int y = 0; y < size - 1; ++y)
      endedEqualAfterDiffering +=
          stepwise.metaPercents[x][y] == stepwise.metaPercents[x][y + 1] && afterFirst[x][y] != afterFirst[x][y + 1];
  // Without such a pair of cells the comparison below could pass and prove nothing.
  ASSERT_GT(endedEqualAfterDiffering, 0) << "the setup no longer produces the case it tests";

  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(size, 1.0f, data);
  ReferenceMeshGrid reference;
  reference.Configure(size, 1.0f, data);
  grid.EditMesh(previous, hit, radius);
  reference.EditMesh(previous, hit, radius);
  ExpectSameCells(grid, reference, "two far blobs");
}

// Whole terrains: the layout, the routing of each stroke to its candidate grids, and every grid's
// cells and meshes, as each grid digs them (the seams left as dug).
TEST(DifferentialTerrain, StrokesAcrossGridSeamsReachTheSameGridsWithTheSameResults) {
  const int columns = 3, rows = 2, size = 17;
  const float scale = 0.5f;
  tctest::TerrainTestWorld world;
  auto& generator = world.world().CreateObject("Terrain").AddComponent<tc::TerrainGenerator>();
  generator.meshGridTemplate = tctest::kGridTemplate;
  generator.xSubdivisions = columns;
  generator.ySubdivisions = rows;
  generator.gridSize = size;
  generator.gridScale = scale;
  generator.stitchSeams = false;
  generator.GenerateTerrain();
  tcref::ReferenceTerrain reference(columns, rows, size, scale);

  std::mt19937 random(21);
  std::uniform_real_distribution<float> x(-14.0f, 14.0f), z(-5.0f, 14.0f), step(-1.5f, 1.5f);
  std::uniform_int_distribution<int> radius(1, 3);
  for (int stroke = 0; stroke < 12; ++stroke) {
    const glm::vec3 hit(x(random), 0, z(random));
    const glm::vec3 previous = hit + glm::vec3(step(random), 0, step(random));
    const int r = radius(random);
    generator.EditMeshGrids(previous, hit, r);
    reference.EditMeshGrids(previous, hit, r);
  }
  ASSERT_EQ(generator.meshGrids().size(), reference.grids().size());
  for (size_t k = 0; k < reference.grids().size(); ++k) {
    const MeshGrid& grid = *generator.meshGrids()[k];
    ASSERT_EQ(grid.transform().position(), reference.grids()[k].position) << "grid " << k;
    ExpectSameCells(grid, reference.grids()[k], "grid " + std::to_string(k));
    ExpectSameMeshes(grid, reference.grids()[k], "grid " + std::to_string(k));
  }
}

}  // namespace
