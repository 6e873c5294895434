#include "platform/physics/internal/query_index.h"

#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/collider_entry.h"

namespace engine::detail {
namespace {

btDbvtVolume VolumeOf(glm::vec3 min, glm::vec3 max) { return btDbvtVolume::FromMM(ToBullet(min), ToBullet(max)); }

}  // namespace

void QueryIndex::Insert(ShapePart& part, int layer, glm::vec3 min, glm::vec3 max) {
  part.queryLeaf = trees_[layer].insert(VolumeOf(min - kLeafMargin, max + kLeafMargin), &part);
}

void QueryIndex::Move(ShapePart& part, int layer, glm::vec3 min, glm::vec3 max) {
  btDbvtVolume volume = VolumeOf(min, max);
  trees_[layer].update(part.queryLeaf, volume, kLeafMargin);
}

void QueryIndex::Remove(ShapePart& part, int layer) {
  trees_[layer].remove(part.queryLeaf);
  part.queryLeaf = nullptr;
}

}  // namespace engine::detail
