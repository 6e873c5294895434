/*
 * Computes the geometry of the benchmark arena without touching any physics engine: which ground
 * is open, the wall mesh of each grid and the starting points of both sides. WallMesh tests each
 * cell against IsDug and the optional hole, and raises a wall wherever a solid cell borders an
 * open one or the grid's rim.
 */
#include "arena_layout.h"

#include <cmath>

namespace arena {
namespace {

void AddWallSegment(engine::Mesh& mesh, glm::vec3 from, glm::vec3 to) {
  // Indices are relative to this segment, so the offset must be read before its four vertices are
  // appended.
  const auto start = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {from, to, from + glm::vec3(0, -0.5f, 0), to + glm::vec3(0, -0.5f, 0)});
  // The last six indices repeat the first two triangles with reversed winding, which makes the
  // band solid from both sides.
  for (const std::uint32_t i : {0u, 2u, 3u, 3u, 1u, 0u, 0u, 3u, 2u, 3u, 0u, 1u}) mesh.triangles.push_back(start + i);
}

}  // namespace

glm::vec3 GridCentre(int gx, int gz) { return {(gx - 1) * kGridSide, 0.0f, (gz + 0.5f) * kGridSide}; }

bool IsDug(glm::vec3 world) { return std::abs(world.x) < 6.0f && world.z > 2.0f && world.z < 94.0f; }

std::shared_ptr<engine::Mesh> WallMesh(int gx, int gz, glm::vec3 holeCentre, float holeRadius) {
  auto mesh = std::make_shared<engine::Mesh>();
  const glm::vec3 centre = GridCentre(gx, gz);
  const auto local = [&](int i, int j) { return glm::vec3((i + 0.5f) * kCell - kGridSide / 2, 0, (j + 0.5f) * kCell - kGridSide / 2); };
  const auto solid = [&](int i, int j) {
    const glm::vec3 world = centre + local(i, j);
    // Cell centres lie at y = 0 and the distance is three-dimensional, so a hole centred above or
    // below that plane opens a smaller circle.
    return !IsDug(world) && glm::length(world - holeCentre) > holeRadius;
  };
  const float h = kCell / 2;
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      if (!solid(i, j)) continue;
      const glm::vec3 c = local(i, j);
      const struct {
        int di, dj;
        glm::vec3 a, b;
      } sides[] = {{1, 0, c + glm::vec3(h, 0, -h), c + glm::vec3(h, 0, h)},
                   {-1, 0, c + glm::vec3(-h, 0, h), c + glm::vec3(-h, 0, -h)},
                   {0, 1, c + glm::vec3(h, 0, h), c + glm::vec3(-h, 0, h)},
                   {0, -1, c + glm::vec3(-h, 0, -h), c + glm::vec3(h, 0, -h)}};
      for (const auto& side : sides) {
        const int ni = i + side.di, nj = j + side.dj;
        const bool inside = ni >= 0 && nj >= 0 && ni < kCells && nj < kCells;
        // A neighbour outside the grid counts as open, even if the next grid is solid there.
        if (!inside || !solid(ni, nj)) AddWallSegment(*mesh, side.a, side.b);
      }
    }
  }
  return mesh;
}

std::vector<glm::vec3> SoldierStarts(int count) {
  std::vector<glm::vec3> starts;
  const int perRow = 28;
  // Soldier 30 is in row 1, column 2: x = -4.9 + 0.7 = -4.2 and z = 4.35, with its centre at y =
  // -0.2.
  for (int k = 0; k < count; ++k)
    starts.push_back({-4.9f + 0.35f * (k % perRow), kFloorTop + kSoldierHeight / 2, 4.0f + 0.35f * (k / perRow)});
  return starts;
}

std::vector<glm::vec3> EnemyStarts(int count) {
  std::vector<glm::vec3> starts;
  const int perRow = 10;
  for (int k = 0; k < count; ++k)
    starts.push_back({-4.5f + 1.0f * (k % perRow), kFloorTop + kEnemyHeight / 2, 40.0f + 1.0f * (k / perRow)});
  return starts;
}

}  // namespace arena
