#include "platform/physics/internal/mesh_tiling.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>

namespace engine::detail {
namespace {

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

std::uint64_t HashVertex(glm::vec3 v) {
  // +0 and -0 are the same point.
  const auto bits = [](float f) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f + 0.0f)); };
  return Mix(bits(v.x) * 0x9e3779b97f4a7c15ull ^ Mix(bits(v.y) << 21 ^ bits(v.z)));
}

std::uint64_t CellKey(glm::vec3 centre) {
  constexpr std::int64_t kOffset = 1 << 20;
  std::uint64_t key = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto cell = static_cast<std::int64_t>(std::floor(centre[axis] / MeshTiling::kTileSize)) + kOffset;
    key = key << 21 | (static_cast<std::uint64_t>(std::clamp<std::int64_t>(cell, 0, (1 << 21) - 1)));
  }
  return key;
}

// Cell key to tile slot, in the order cells are first met. Open addressing; the table stays at
// most half full.
class CellTable {
 public:
  int SlotOf(std::uint64_t key) {
    if (2 * (keys_.size() + 1) > buckets_.size()) Grow();
    std::size_t i = Mix(key) & (buckets_.size() - 1);
    while (buckets_[i] >= 0) {
      if (keys_[static_cast<std::size_t>(buckets_[i])] == key) return buckets_[i];
      i = (i + 1) & (buckets_.size() - 1);
    }
    buckets_[i] = static_cast<int>(keys_.size());
    keys_.push_back(key);
    return buckets_[i];
  }
  const std::vector<std::uint64_t>& keys() const { return keys_; }

 private:
  void Grow() {
    buckets_.assign(std::max<std::size_t>(64, buckets_.size() * 2), -1);
    for (std::size_t slot = 0; slot < keys_.size(); ++slot) {
      std::size_t i = Mix(keys_[slot]) & (buckets_.size() - 1);
      while (buckets_[i] >= 0) i = (i + 1) & (buckets_.size() - 1);
      buckets_[i] = static_cast<int>(slot);
    }
  }
  std::vector<int> buckets_;
  std::vector<std::uint64_t> keys_;
};

struct SourceTriangle {
  std::uint32_t first;  // index of its first corner in the mesh's index list
  std::uint64_t fingerprint;
};

std::array<glm::vec3, 3> SortedCorners(const TileTriangle& t) {
  std::array<glm::vec3, 3> corners{t.a, t.b, t.c};
  std::sort(corners.begin(), corners.end(), [](glm::vec3 l, glm::vec3 r) {
    if (l.x != r.x) return l.x < r.x;
    if (l.y != r.y) return l.y < r.y;
    return l.z < r.z;
  });
  return corners;
}

// The tile's triangles without repeats: collision is two-sided, so a face listed twice (once per
// side, as double-sided walls are) adds nothing but work.
std::vector<TileTriangle> CollectTriangles(const Mesh& mesh, std::vector<SourceTriangle>& sources) {
  std::sort(sources.begin(), sources.end(), [](const SourceTriangle& l, const SourceTriangle& r) {
    return l.fingerprint != r.fingerprint ? l.fingerprint < r.fingerprint : l.first < r.first;
  });
  std::vector<TileTriangle> triangles;
  triangles.reserve(sources.size());
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (i > 0 && sources[i].fingerprint != sources[i - 1].fingerprint) runStart = triangles.size();
    const std::uint32_t* corner = &mesh.triangles[sources[i].first];
    TileTriangle t{mesh.vertices[corner[0]], mesh.vertices[corner[1]], mesh.vertices[corner[2]], {}, {}};
    const auto corners = SortedCorners(t);
    const bool repeat = std::any_of(triangles.begin() + static_cast<std::ptrdiff_t>(runStart), triangles.end(),
                                    [&](const TileTriangle& kept) { return SortedCorners(kept) == corners; });
    if (repeat) continue;
    t.min = glm::min(glm::min(t.a, t.b), t.c);
    t.max = glm::max(glm::max(t.a, t.b), t.c);
    triangles.push_back(t);
  }
  return triangles;
}

}  // namespace

void MeshTiling::Rebuild(const Mesh& mesh) {
  std::vector<std::uint64_t> vertexHashes(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) vertexHashes[i] = HashVertex(mesh.vertices[i]);

  CellTable cells;
  std::vector<std::vector<SourceTriangle>> bySlot;
  for (std::size_t first = 0; first + 2 < mesh.triangles.size(); first += 3) {
    const std::uint32_t ia = mesh.triangles[first], ib = mesh.triangles[first + 1], ic = mesh.triangles[first + 2];
    assert(ia < mesh.vertices.size() && ib < mesh.vertices.size() && ic < mesh.vertices.size());
    const glm::vec3 a = mesh.vertices[ia], b = mesh.vertices[ib], c = mesh.vertices[ic];
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) <= 1e-20f) continue;  // no area, nothing to touch
    const int slot = cells.SlotOf(CellKey((a + b + c) / 3.0f));
    if (static_cast<std::size_t>(slot) == bySlot.size()) bySlot.emplace_back();
    // The sum of the corner hashes is the same for every order and winding of the corners.
    bySlot[static_cast<std::size_t>(slot)].push_back(
        {static_cast<std::uint32_t>(first), Mix(vertexHashes[ia] + vertexHashes[ib] + vertexHashes[ic])});
  }

  std::vector<int> order(bySlot.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int l, int r) {
    return cells.keys()[static_cast<std::size_t>(l)] < cells.keys()[static_cast<std::size_t>(r)];
  });

  std::vector<TriangleTile> rebuilt;
  rebuilt.reserve(order.size());
  auto previous = tiles_.begin();
  for (const int slot : order) {
    std::vector<SourceTriangle>& sources = bySlot[static_cast<std::size_t>(slot)];
    TriangleTile tile;
    tile.key = cells.keys()[static_cast<std::size_t>(slot)];
    tile.sourceCount = static_cast<std::uint32_t>(sources.size());
    for (const SourceTriangle& s : sources) tile.fingerprint += s.fingerprint;
    while (previous != tiles_.end() && previous->key < tile.key) ++previous;
    if (previous != tiles_.end() && previous->key == tile.key && previous->fingerprint == tile.fingerprint &&
        previous->sourceCount == tile.sourceCount) {
      rebuilt.push_back(std::move(*previous++));
      continue;
    }
    auto triangles = CollectTriangles(mesh, sources);
    tile.min = triangles.front().min;
    tile.max = triangles.front().max;
    for (const TileTriangle& t : triangles) {
      tile.min = glm::min(tile.min, t.min);
      tile.max = glm::max(tile.max, t.max);
    }
    tile.triangles = std::make_shared<const std::vector<TileTriangle>>(std::move(triangles));
    tile.revision = ++lastRevision_;
    rebuilt.push_back(std::move(tile));
  }
  tiles_ = std::move(rebuilt);
}

}  // namespace engine::detail
