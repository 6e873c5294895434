#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tc {

// The outline edges of a top surface (edges that only one triangle uses): for each vertex its
// outline neighbours in the order its triangles list them, and which vertices are not yet placed
// on an outline. A vertex of a marching-squares surface has at most two such neighbours.
class OutlineLinks {
 public:
  // Forgets every edge, for a surface of vertexCount vertices.
  void Reset(std::int32_t vertexCount);
  // A vertex that may get outline neighbours: it starts with none. Vertices never prepared must
  // never get any.
  void Prepare(std::int32_t vertex) {
    links_[2 * static_cast<size_t>(vertex)] = -1;
    links_[2 * static_cast<size_t>(vertex) + 1] = -1;
  }
  // Records the neighbour after those recorded before it.
  void Add(std::int32_t vertex, std::int32_t neighbour) {
    std::int32_t* links = &links_[2 * static_cast<size_t>(vertex)];
    if (links[1] >= 0) [[unlikely]]
      ThrowThirdEdge(vertex);
    links[links[0] >= 0 ? 1 : 0] = neighbour;
    pending_[vertex >> 6] |= Bit(vertex);
  }
  // The first neighbour of the vertex that is not yet on an outline, or -1.
  std::int32_t ConnectedVertex(std::int32_t vertex) const {
    const std::int32_t first = links_[2 * static_cast<size_t>(vertex)];
    if (first >= 0 && IsPending(first)) return first;
    const std::int32_t second = links_[2 * static_cast<size_t>(vertex) + 1];
    if (second >= 0 && IsPending(second)) return second;
    return -1;
  }
  // Places the vertex on an outline.
  void MarkChecked(std::int32_t vertex) { pending_[vertex >> 6] &= ~Bit(vertex); }
  // The first vertex at or after `from` that has outline neighbours and is not yet on an outline,
  // or -1.
  std::int32_t NextPending(std::int32_t from) const;

 private:
  [[noreturn]] static void ThrowThirdEdge(std::int32_t vertex);
  static std::uint64_t Bit(std::int32_t vertex) { return std::uint64_t{1} << (vertex & 63); }
  bool IsPending(std::int32_t vertex) const { return (pending_[vertex >> 6] & Bit(vertex)) != 0; }

  std::int32_t vertexCount_ = 0;
  std::vector<std::int32_t> links_;     // two per prepared vertex, -1 where unused
  std::vector<std::uint64_t> pending_;  // has neighbours and is not yet on an outline
};

}  // namespace tc
