/*
 * Keeps the layer table symmetric: each change is written to both layers' rows, so the order of
 * arguments never matters.
 */
#include "platform/physics/collision_matrix.h"

#include "platform/core/check.h"

namespace engine {

void CollisionMatrix::SetLayersCollide(int a, int b, bool collide) {
  TC_CHECK(a >= 0 && a < 32 && b >= 0 && b < 32, "layers are 0..31");
  if (collide) {
    rows_[a] |= LayerBit(b);
    rows_[b] |= LayerBit(a);
  } else {
    rows_[a] &= ~LayerBit(b);
    rows_[b] &= ~LayerBit(a);
  }
}

}  // namespace engine
