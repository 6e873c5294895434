#include "platform/physics/internal/mesh_tiling.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/core/bit_cast.h"

namespace engine::detail {
namespace {

// Every step can be undone, so different inputs never give the same 64-bit result; table keys
// clash only once the result is masked to a bucket.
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
  const auto bits = [](float f) { return static_cast<std::uint64_t>(BitCast<std::uint32_t>(f + 0.0f)); };
  return Mix(bits(v.x) * 0x9e3779b97f4a7c15ull ^ Mix(bits(v.y) << 21 ^ bits(v.z)));
}

// Packs three cell numbers of 21 bits each, x highest, into 63 bits. The offset makes negative
// cells positive: a centre at x = -0.5 lies in cell floor(-0.25) = -1, stored as 1048575. Cells
// beyond the range are clamped, so they share the outermost cell.
std::uint64_t CellKey(glm::vec3 centre) {
  constexpr std::int64_t kOffset = 1 << 20;
  constexpr float kInverse = 1.0f / MeshTiling::kTileSize;
  std::uint64_t key = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto cell = static_cast<std::int64_t>(std::floor(centre[axis] * kInverse)) + kOffset;
    key = key << 21 | (static_cast<std::uint64_t>(std::clamp<std::int64_t>(cell, 0, (1 << 21) - 1)));
  }
  return key;
}

// Gives the same array for every order and winding of the corners, so two triangles can be
// compared with ==.
std::array<glm::vec3, 3> SortedCorners(const TileTriangle& t) {
  std::array<glm::vec3, 3> corners{t.a, t.b, t.c};
  std::sort(corners.begin(), corners.end(), [](glm::vec3 l, glm::vec3 r) {
    if (l.x != r.x) return l.x < r.x;
    if (l.y != r.y) return l.y < r.y;
    return l.z < r.z;
  });
  return corners;
}

}  // namespace

void MeshTiling::CellTable::Clear() {
  keys_.clear();
  std::fill(buckets_.begin(), buckets_.end(), -1);
}

// Returns the key's slot, adding the key if it is new. Growing has to come before probing, because
// it moves the buckets. The bucket count is a power of two, so the mask works as a modulo, and the
// free half guarantees that the probe ends.
int MeshTiling::CellTable::SlotOf(std::uint64_t key) {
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

// Only the buckets are laid out again; the keys keep their positions, so slots already given out
// stay valid.
void MeshTiling::CellTable::Grow() {
  buckets_.assign(std::max<std::size_t>(64, buckets_.size() * 2), -1);
  for (std::size_t slot = 0; slot < keys_.size(); ++slot) {
    std::size_t i = Mix(keys_[slot]) & (buckets_.size() - 1);
    while (buckets_[i] >= 0) i = (i + 1) & (buckets_.size() - 1);
    buckets_[i] = static_cast<int>(slot);
  }
}

void MeshTiling::Rebuild(const Mesh& mesh) {
  vertexHashes_.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) vertexHashes_[i] = HashVertex(mesh.vertices[i]);

  // Which tile each triangle falls in, and each tile's fingerprint.
  cells_.Clear();
  slotOfTriangle_.assign(mesh.triangles.size() / 3, -1);
  slotFingerprint_.clear();
  slotStart_.clear();
  // Keys use 63 bits, so all ones matches none and the first triangle always looks up its slot.
  std::uint64_t lastKey = ~std::uint64_t{0};
  int lastSlot = -1;
  for (std::size_t t = 0; t < slotOfTriangle_.size(); ++t) {
    const std::uint32_t* corner = &mesh.triangles[3 * t];
    assert(corner[0] < mesh.vertices.size() && corner[1] < mesh.vertices.size() && corner[2] < mesh.vertices.size());
    const glm::vec3 a = mesh.vertices[corner[0]], b = mesh.vertices[corner[1]], c = mesh.vertices[corner[2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) <= 1e-20f) continue;  // no area, nothing to touch
    // Neighbouring triangles mostly share a tile.
    const std::uint64_t key = CellKey((a + b + c) / 3.0f);
    if (key != lastKey) {
      lastKey = key;
      lastSlot = cells_.SlotOf(key);
      // Slots are numbered without gaps, so a slot equal to the array size is one just created.
      if (static_cast<std::size_t>(lastSlot) == slotFingerprint_.size()) {
        slotFingerprint_.push_back(0);
        slotStart_.push_back(0);
      }
    }
    slotOfTriangle_[t] = lastSlot;
    // The sum of the corner hashes is the same for every order and winding of the corners.
    slotFingerprint_[static_cast<std::size_t>(lastSlot)] +=
        Mix(vertexHashes_[corner[0]] + vertexHashes_[corner[1]] + vertexHashes_[corner[2]]);
    // Holds counts for now; the running sum below turns them into start positions.
    ++slotStart_[static_cast<std::size_t>(lastSlot)];
  }

  // The triangles grouped by tile (counting sort), in mesh order within a tile.
  std::vector<std::uint32_t> counts = slotStart_;
  std::uint32_t running = 0;
  // Counts of 3, 1, 2 become starts 0, 3, 4, and running ends at 6, the number of triangles kept.
  for (std::uint32_t& start : slotStart_) running += std::exchange(start, running);
  sources_.resize(running);
  // A separate write cursor per slot, since CollectTriangles still needs the unchanged starts.
  std::vector<std::uint32_t> fill = slotStart_;
  for (std::size_t t = 0; t < slotOfTriangle_.size(); ++t) {
    const int slot = slotOfTriangle_[t];
    if (slot < 0) continue;
    const std::uint32_t* corner = &mesh.triangles[3 * t];
    sources_[fill[static_cast<std::size_t>(slot)]++] = {
        static_cast<std::uint32_t>(3 * t), Mix(vertexHashes_[corner[0]] + vertexHashes_[corner[1]] + vertexHashes_[corner[2]])};
  }

  // Slots follow the mesh's order, but tiles_ is sorted by key; with both lists in key order, one
  // forward pass finds every old tile.
  std::vector<std::size_t> order(slotFingerprint_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) { return cells_.keys()[l] < cells_.keys()[r]; });

  std::vector<TriangleTile> rebuilt;
  rebuilt.reserve(order.size());
  auto previous = tiles_.begin();
  for (const std::size_t slot : order) {
    TriangleTile tile;
    tile.key = cells_.keys()[slot];
    tile.fingerprint = slotFingerprint_[slot];
    tile.sourceCount = counts[slot];
    while (previous != tiles_.end() && previous->key < tile.key) ++previous;
    // The fingerprint is a sum, so reordered triangles or renumbered vertices still match. The
    // count is taken before repeats are dropped, on both sides of the comparison.
    if (previous != tiles_.end() && previous->key == tile.key && previous->fingerprint == tile.fingerprint &&
        previous->sourceCount == tile.sourceCount) {
      rebuilt.push_back(std::move(*previous++));
      continue;
    }
    // Never empty: a slot exists only once a triangle fell in it, and the first of a run is always
    // kept.
    auto triangles = CollectTriangles(mesh, slot);
    tile.min = triangles.front().min;
    tile.max = triangles.front().max;
    // Bounds come from the triangles, not the cell, because a triangle may reach beyond the cube
    // that holds its centroid.
    for (const TileTriangle& t : triangles) {
      tile.min = glm::min(tile.min, t.min);
      tile.max = glm::max(tile.max, t.max);
    }
    tile.triangles = std::make_shared<const std::vector<TileTriangle>>(std::move(triangles));
    // The counter runs on across rebuilds, so a replaced tile never repeats an earlier revision.
    tile.revision = ++lastRevision_;
    rebuilt.push_back(std::move(tile));
  }
  tiles_ = std::move(rebuilt);
}

// The tile's triangles without repeats: collision is two-sided, so a face listed twice (once per
// side, as double-sided walls are) adds nothing but work.
std::vector<TileTriangle> MeshTiling::CollectTriangles(const Mesh& mesh, std::size_t slot) {
  const auto begin = sources_.begin() + slotStart_[slot];
  const auto end = slot + 1 < slotStart_.size() ? sources_.begin() + slotStart_[slot + 1] : sources_.end();
  // Brings possible repeats together; the tie on first keeps the copy listed earliest in the mesh.
  std::sort(begin, end, [](const Source& l, const Source& r) {
    return l.fingerprint != r.fingerprint ? l.fingerprint < r.fingerprint : l.first < r.first;
  });
  std::vector<TileTriangle> triangles;
  triangles.reserve(static_cast<std::size_t>(end - begin));
  std::size_t runStart = 0;
  for (auto source = begin; source != end; ++source) {
    // Kept triangles from runStart on share this fingerprint, so only they are compared. Equal
    // fingerprints alone do not prove a repeat; the corners decide.
    if (source != begin && source->fingerprint != (source - 1)->fingerprint) runStart = triangles.size();
    const std::uint32_t* corner = &mesh.triangles[source->first];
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

}  // namespace engine::detail
