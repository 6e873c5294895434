#include "platform/physics/internal/mesh_tiling.h"

#include <gtest/gtest.h>

#include <map>

using engine::Mesh;
using engine::detail::MeshTiling;

namespace {

// A double-sided wall band like the terrain's: per segment four corners and four triangles, the
// last two the first two wound the other way.
void AddWall(Mesh& mesh, glm::vec3 from, glm::vec3 to) {
  const auto start = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {from, to, from + glm::vec3(0, -0.5f, 0), to + glm::vec3(0, -0.5f, 0)});
  for (const std::uint32_t i : {0u, 2u, 3u, 3u, 1u, 0u, 0u, 3u, 2u, 3u, 0u, 1u}) mesh.triangles.push_back(start + i);
}

// A wall along z = 0 from x = 0 to x = 12 in half-unit segments, listed from the given end.
Mesh WallAlongX(bool reversed, float bulgeAtX = -1.0f) {
  Mesh mesh;
  for (int i = 0; i < 24; ++i) {
    const int k = reversed ? 23 - i : i;
    const float x0 = 0.5f * k, x1 = x0 + 0.5f;
    const float z = (x0 == bulgeAtX) ? 0.25f : 0.0f;
    AddWall(mesh, {x0, 0, z}, {x1, 0, z});
  }
  return mesh;
}

std::map<std::uint64_t, std::uint64_t> RevisionsByKey(const MeshTiling& tiling) {
  std::map<std::uint64_t, std::uint64_t> revisions;
  for (const auto& tile : tiling.tiles()) revisions[tile.key] = tile.revision;
  return revisions;
}

TEST(MeshTiling, CutsTheMeshIntoTilesWithoutRepeatedFaces) {
  MeshTiling tiling;
  tiling.Rebuild(WallAlongX(false));
  // 12 units of wall at 2 units per tile; each segment's two faces are kept once.
  ASSERT_EQ(tiling.tiles().size(), 6u);
  std::size_t triangles = 0;
  for (const auto& tile : tiling.tiles()) {
    triangles += tile.triangles->size();
    for (const auto& t : *tile.triangles) {
      EXPECT_GE(t.min.x, tile.min.x);
      EXPECT_LE(t.max.x, tile.max.x);
    }
  }
  EXPECT_EQ(triangles, 24u * 2u);
}

TEST(MeshTiling, KeepsTilesThatDidNotMoveWhateverTheNumbering) {
  MeshTiling tiling;
  tiling.Rebuild(WallAlongX(false));
  const auto before = RevisionsByKey(tiling);
  tiling.Rebuild(WallAlongX(true));  // the same wall, listed backwards
  EXPECT_EQ(RevisionsByKey(tiling), before);

  tiling.Rebuild(WallAlongX(true, 5.0f));  // one segment moved, in the tile x in [4, 6)
  const auto after = RevisionsByKey(tiling);
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (const auto& [key, revision] : after) changed += revision != before.at(key);
  EXPECT_EQ(changed, 1);
}

TEST(MeshTiling, EmptyAndFlatMeshesGiveNoTiles) {
  MeshTiling tiling;
  tiling.Rebuild(WallAlongX(false));
  Mesh degenerate;
  degenerate.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  degenerate.triangles = {0, 1, 2};
  tiling.Rebuild(degenerate);
  EXPECT_TRUE(tiling.tiles().empty());
  tiling.Rebuild(Mesh{});
  EXPECT_TRUE(tiling.tiles().empty());
}

}  // namespace
