/*
 * Maintains the per-layer trees that the queries walk. A part gets a padded leaf when inserted,
 * keeps it while it moves, and gives it back on removal; callers must name the same layer
 * throughout, since the leaf belongs to that layer's tree. The occupied mask follows which trees
 * have a root, so a walk does not start from a null node.
 */
#include "platform/physics/internal/query_index.h"

#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/collider_entry.h"

namespace engine::detail {
namespace {

btDbvtVolume VolumeOf(glm::vec3 min, glm::vec3 max) { return btDbvtVolume::FromMM(ToBullet(min), ToBullet(max)); }

}  // namespace

void QueryIndex::Insert(ShapePart& part, int layer, glm::vec3 min, glm::vec3 max) {
  part.queryLeaf = trees_[layer].insert(VolumeOf(min - kLeafMargin, max + kLeafMargin), &part);
  ++insertsSinceRebuild_[layer];
  occupied_ |= LayerBit(layer);
}

void QueryIndex::Move(ShapePart& part, int layer, glm::vec3 min, glm::vec3 max) {
  // The bounds go in unpadded: update returns at once while the old leaf still contains them, and
  // otherwise adds the margin itself.
  btDbvtVolume volume = VolumeOf(min, max);
  trees_[layer].update(part.queryLeaf, volume, kLeafMargin);
}

void QueryIndex::Remove(ShapePart& part, int layer) {
  trees_[layer].remove(part.queryLeaf);
  part.queryLeaf = nullptr;
  if (!trees_[layer].m_root) occupied_ &= ~LayerBit(layer);
}

void QueryIndex::Tidy() {
  for (int layer = 0; layer < 32; ++layer) {
    btDbvt& tree = trees_[layer];
    if (!tree.m_root) continue;
    // With 100 leaves, the 26th insertion since the last rebuild triggers a full one (104 > 100);
    // below that, two incremental passes run.
    if (4 * insertsSinceRebuild_[layer] > tree.m_leaves) {
      tree.optimizeTopDown(8);
      insertsSinceRebuild_[layer] = 0;
    } else {
      tree.optimizeIncremental(1 + tree.m_leaves / 100);
    }
  }
}

}  // namespace engine::detail
