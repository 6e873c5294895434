#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "terrain/outline_links.h"

namespace tc {

// The closed boundary loops of a top surface, each a list of vertex indices whose last entry repeats
// its first. Kept flat, so rebuilding them every frame reuses the same two buffers.
class MeshOutlines {
 public:
  // Traces every loop: vertices in ascending order start one unless they already lie on one; each
  // walk takes the first free outline neighbour until none is left, then closes the loop.
  void Calculate(OutlineLinks& links);

  // Number of loops.
  size_t size() const { return ends_.size(); }
  // Loop i, closing repeat included.
  std::span<const std::int32_t> operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::span<const std::int32_t>(indices_).subspan(begin, ends_[i] - begin);
  }
  // Entries of all loops together.
  size_t entryCount() const { return indices_.size(); }

 private:
  std::vector<std::int32_t> indices_;
  std::vector<size_t> ends_;
};

}  // namespace tc
