/*
 * Checks the surface, outlines, walls, texture coordinates and collider updates that a grid's
 * cells produce. Configure and EditMesh each lead to a build, while a test that writes cells or
 * fractions directly has to call GenerateMesh to see them take effect. Results are read from the
 * MeshGenerator, whose triangles and outlines are indices into its vertices, and from the mesh
 * filters and the collider on the grid and its first child.
 */
#include "terrain/mesh_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_filter.h"
#include "terrain_test_world.h"

using tc::MeshGenerator;
using tc::MeshGrid;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

MeshGenerator& GeneratorOf(MeshGrid& grid) { return *grid.gameObject().GetComponent<MeshGenerator>(); }

// Turns an outline's vertex indices into points. Outlines are closed, so the first point comes
// back as the last.
std::vector<glm::vec3> OutlinePoints(const MeshGenerator& generator, size_t outline) {
  std::vector<glm::vec3> points;
  for (std::int32_t vertex : generator.outlines()[outline]) points.push_back(generator.vertices()[vertex]);
  return points;
}

// A solid grid of side n with one open cell in the middle and every fraction set to `percent`.
MeshGrid& GridWithOneHole(tctest::TerrainTestWorld& world, int n, float percent) {
  MeshGrid& grid = world.NewGrid();
  grid.Configure(n, 1.0f);
  grid.map(n / 2, n / 2) = 0;
  std::fill(grid.xPercents.values().begin(), grid.xPercents.values().end(), percent);
  std::fill(grid.yPercents.values().begin(), grid.yPercents.values().end(), percent);
  // Configure already built the solid slab, so this is the grid's second build.
  grid.GenerateMesh();
  return grid;
}

class SolidSlab : public testing::TestWithParam<int> {};

TEST_P(SolidSlab, CoversEveryCellWithOneRimOutlineAndAWallBandAllAround) {
  const int n = GetParam();
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(n, 0.25f);
  const MeshGenerator& generator = GeneratorOf(grid);

  // A solid grid has one shared vertex per cell and two triangles per square between cells: for n
  // = 5, 25 vertices, 32 triangles, and a rim of 16 segments stored as 17 indices because it
  // closes.
  EXPECT_EQ(generator.vertices().size(), static_cast<size_t>(n * n));
  EXPECT_EQ(generator.triangles().size() / 3, static_cast<size_t>(2 * (n - 1) * (n - 1)));
  ASSERT_EQ(generator.outlines().size(), 1u);
  const auto rim = generator.outlines()[0];
  ASSERT_EQ(rim.size(), static_cast<size_t>(4 * (n - 1) + 1));
  EXPECT_EQ(rim.front(), rim.back());
  // For n = 5 this is 0.5. A scale of 0.25 keeps these positions exact in binary, so comparing
  // with == works.
  const float edge = 0.25f * (n - 1) / 2.0f;
  for (const glm::vec3& p : OutlinePoints(generator, 0))
    EXPECT_TRUE(std::abs(p.x) == edge || std::abs(p.z) == edge) << p.x << ", " << p.z;
  // The walk starts at the first vertex (cell (0, 1)) and turns down the -x border first (on a
  // single square the +z border is as near).
  if (n > 2) {
    EXPECT_EQ(generator.vertices()[rim[0]], glm::vec3(-edge, 0, -edge + 0.25f));
    EXPECT_EQ(generator.vertices()[rim[1]], glm::vec3(-edge, 0, -edge));
    EXPECT_EQ(generator.vertices()[rim[2]], glm::vec3(-edge + 0.25f, 0, -edge));
  }

  const size_t segments = 4 * (n - 1);
  // Each rim segment has four wall vertices of its own, two at the top and two 0.5 below them. Its
  // 12 indices make four triangles, twice what one side of a quad needs.
  ASSERT_EQ(generator.wallVertices().size(), 4 * segments);
  EXPECT_EQ(generator.wallTriangles().size(), 12 * segments);
  for (size_t s = 0; s < segments; ++s) {
    const glm::vec3* quad = &generator.wallVertices()[4 * s];
    EXPECT_EQ(quad[2], quad[0] + glm::vec3(0, -0.5f, 0));
    EXPECT_EQ(quad[3], quad[1] + glm::vec3(0, -0.5f, 0));
  }
  const auto& normals = grid.gameObject().GetComponent<engine::MeshFilter>()->mesh->normals;
  EXPECT_TRUE(std::all_of(normals.begin(), normals.end(), [](glm::vec3 v) { return v == glm::vec3(0, 1, 0); }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SolidSlab, testing::Values(2, 5, 64));

TEST(MarchingSquares, AnAllOpenGridHasNoSurfaceNoOutlineAndNoWalls) {
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(8, 1.0f);
  // Configure has already built a solid slab, so the empty results also show that a build clears
  // what the last one left.
  std::fill(grid.map.values().begin(), grid.map.values().end(), 0);
  grid.GenerateMesh();
  const MeshGenerator& generator = GeneratorOf(grid);
  EXPECT_TRUE(generator.vertices().empty());
  EXPECT_TRUE(generator.triangles().empty());
  EXPECT_EQ(generator.outlines().size(), 0u);
  EXPECT_TRUE(generator.wallVertices().empty());
  EXPECT_TRUE(generator.wallTriangles().empty());
}

TEST(MarchingSquares, OneOpenCellWithHalfFractionsIsADiamondHole) {
  tctest::TerrainTestWorld world;
  const MeshGenerator& generator = GeneratorOf(GridWithOneHole(world, 5, 0.5f));
  // Cell (2, 2) is centred on the origin; its neighbours one unit away.
  ASSERT_EQ(generator.outlines().size(), 2u);
  const std::vector<glm::vec3> hole = OutlinePoints(generator, 1);
  ASSERT_EQ(hole.size(), 5u);
  EXPECT_EQ(hole.front(), hole.back());
  EXPECT_THAT(std::vector<glm::vec3>(hole.begin(), hole.end() - 1),
              UnorderedElementsAre(glm::vec3(0.5f, 0, 0), glm::vec3(-0.5f, 0, 0), glm::vec3(0, 0, 0.5f),
                                   glm::vec3(0, 0, -0.5f)));
  // Rim and hole together have 16 + 4 segments, with four wall vertices each.
  EXPECT_EQ(generator.wallVertices().size(), 4u * (16 + 4));
}

TEST(MarchingSquares, FractionsCountFromTheLowerCellSoZeroMakesARightTriangle) {
  tctest::TerrainTestWorld world;
  const MeshGenerator& generator = GeneratorOf(GridWithOneHole(world, 5, 0.0f));
  ASSERT_EQ(generator.outlines().size(), 2u);
  // The points towards +x and +z both fall on the origin yet stay separate vertices, so the hole
  // still has four corners and a closing point.
  const std::vector<glm::vec3> hole = OutlinePoints(generator, 1);
  ASSERT_EQ(hole.size(), 5u);
  // Towards +x and +z the points sit on the open cell's own centre, towards -x and -z on the
  // neighbours' centres.
  EXPECT_THAT(std::vector<glm::vec3>(hole.begin(), hole.end() - 1),
              UnorderedElementsAre(glm::vec3(0, 0, 0), glm::vec3(0, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1)));
}

TEST(MarchingSquares, TextureCoordinatesSpanTheGridFromMinusToPlusHalfItsCells) {
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(64, 0.25f);
  // The +x edge point of cell (31, 10) halfway to cell (32, 10) lies on x = 0.
  grid.map(32, 10) = 0;
  // Cell 31 is centred at (31 - 31.5) * 0.25 = -0.125 and cell 32 at 0.125, so no cell centre lies
  // on x = 0 and this crossing is the one vertex expected there.
  grid.xPercents(31, 10) = 0.5f;
  grid.GenerateMesh();
  const engine::Mesh& mesh = *grid.gameObject().GetComponent<engine::MeshFilter>()->mesh;
  ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
  int onCentreLine = 0;
  // The outermost cell centres lie at 7.875 either side, so the coordinates run from 0.0078125 to
  // 0.9921875 and stop short of 0 and 1.
  for (size_t v = 0; v < mesh.vertices.size(); ++v) {
    // lo = -8, hi = 8 for 64 cells of 0.25.
    EXPECT_EQ(mesh.uv[v].x, (mesh.vertices[v].x + 8.0f) / 16.0f);
    if (mesh.vertices[v].x == 0.0f) {
      ++onCentreLine;
      EXPECT_EQ(mesh.uv[v].x, 0.5f);
    }
  }
  EXPECT_EQ(onCentreLine, 1);
}

TEST(MarchingSquares, TheColliderGetsTheWallsOnTheFirstThirdAndFifthBuild) {
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  engine::GameObject& walls = grid.transform().GetChild(0).gameObject();
  const engine::MeshCollider& collider = *walls.GetComponent<engine::MeshCollider>();
  const engine::MeshFilter& wallFilter = *walls.GetComponent<engine::MeshFilter>();
  std::vector<int> refreshes;
  std::vector<bool> colliderHoldsShownWalls;
  grid.Configure(9, 1.0f);
  for (int build = 1; build <= 5; ++build) {
    if (build > 1) grid.EditMesh(glm::vec3(0.0f), glm::vec3(0.0f), 1);
    // The collider is refreshed on builds 1, 3 and 5. On builds 2 and 4 it keeps the older wall
    // mesh while the filter already shows the new one, so the pointers differ.
    refreshes.push_back(collider.refreshCount());
    colliderHoldsShownWalls.push_back(collider.mesh() == wallFilter.mesh);
  }
  EXPECT_THAT(refreshes, ElementsAre(1, 1, 2, 2, 3));
  EXPECT_THAT(colliderHoldsShownWalls, ElementsAre(true, false, true, false, true));
}

TEST(MarchingSquares, EveryBuildHandsOutNewMeshesAndLeavesEarlierOnesAlone) {
  tctest::TerrainTestWorld world;
  MeshGrid& grid = world.NewGrid();
  grid.Configure(9, 1.0f);
  const auto& cave = *grid.gameObject().GetComponent<engine::MeshFilter>();
  std::set<const engine::Mesh*> seen;
  // Holding each mesh keeps its memory in use, so a new mesh cannot get the address of a freed one
  // and a repeated pointer means real reuse.
  std::vector<std::shared_ptr<engine::Mesh>> kept;
  for (int build = 0; build < 4; ++build) {
    kept.push_back(cave.mesh);
    EXPECT_TRUE(seen.insert(cave.mesh.get()).second) << "build " << build << " reused a held mesh";
    grid.EditMesh(glm::vec3(-3.0f + build, 0, 0), glm::vec3(-3.0f + build, 0, 0), 1);
  }
  // The first build's solid surface is untouched by the digs after it.
  EXPECT_EQ(kept.front()->vertices.size(), 81u);
}

}  // namespace
