#pragma once
#include <array>

#include "platform/physics/layer_mask.h"

namespace engine {

// Which pairs of layers collide with each other. Symmetric; every pair collides until told not to.
class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(kAllLayers); }

  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return (rows_[a] & LayerBit(b)) != 0; }
  // The layers that objects on this layer collide with.
  LayerMask MaskOf(int layer) const { return rows_[layer]; }

 private:
  std::array<LayerMask, 32> rows_;
};

}  // namespace engine
