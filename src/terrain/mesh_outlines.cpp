/*
 * Walks outline links into closed loops stored back to back, clearing pending marks as it goes, so
 * each run needs freshly filled links.
 */
#include "terrain/mesh_outlines.h"

namespace tc {

void MeshOutlines::Calculate(OutlineLinks& links) {
  indices_.clear();
  ends_.clear();
  for (std::int32_t start = links.NextPending(0); start >= 0; start = links.NextPending(start + 1)) {
    std::int32_t vertex = links.ConnectedVertex(start);
    if (vertex < 0) continue;
    // Marked before the walk, so that the walk ends next to the start instead of stepping onto it
    // again.
    links.MarkChecked(start);
    indices_.push_back(start);
    while (vertex >= 0) {
      indices_.push_back(vertex);
      links.MarkChecked(vertex);
      vertex = links.ConnectedVertex(vertex);
    }
    indices_.push_back(start);
    ends_.push_back(indices_.size());
  }
}

}  // namespace tc
