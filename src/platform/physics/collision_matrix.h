#pragma once
#include <array>

#include "platform/physics/layer_mask.h"

namespace engine {

// Which pairs of layers collide with each other. Symmetric; every pair collides until told not to.
class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(kAllLayers); }

  // Lets objects on the two layers (0..31) collide, or pass through each other.
  void SetLayersCollide(int a, int b, bool collide);
  // Whether objects on the two layers collide.
  bool LayersCollide(int a, int b) const { return (rows_[a] & LayerBit(b)) != 0; }
  // The layers that objects on this layer collide with.
  LayerMask MaskOf(int layer) const { return rows_[layer]; }

 private:
  std::array<LayerMask, 32> rows_;
};

}  // namespace engine
