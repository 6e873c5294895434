/*
 * Resets and searches the outline links, keeping one pending bit per vertex in 64-bit words.
 */
#include "terrain/outline_links.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace tc {

void OutlineLinks::Reset(std::int32_t vertexCount) {
  vertexCount_ = vertexCount;
  const size_t words = (static_cast<size_t>(vertexCount) + 63) / 64;
  // The buffer only grows and may keep old neighbours, which is why Prepare must clear a vertex's
  // pair before Add or ConnectedVertex reads it.
  if (links_.size() < 2 * static_cast<size_t>(vertexCount)) links_.resize(2 * static_cast<size_t>(vertexCount));
  pending_.assign(words, 0);
}

void OutlineLinks::ThrowThirdEdge(std::int32_t vertex) {
  throw std::logic_error("outline vertex " + std::to_string(vertex) + " has more than two outline edges");
}

std::int32_t OutlineLinks::NextPending(std::int32_t from) const {
  if (from >= vertexCount_) return -1;
  size_t word = static_cast<size_t>(from) >> 6;
  // Drops the vertices below `from` in its word: 70 gives word 1 and shift 6, which skips 64 to
  // 69.
  std::uint64_t bits = pending_[word] & (~std::uint64_t{0} << (from & 63));
  while (bits == 0) {
    if (++word == pending_.size()) return -1;
    bits = pending_[word];
  }
  return static_cast<std::int32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
}

}  // namespace tc
