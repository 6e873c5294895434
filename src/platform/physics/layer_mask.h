#pragma once
#include <cstdint>

namespace engine {

// A set of the 32 object layers: bit n stands for layer n.
using LayerMask = std::uint32_t;

// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// The mask holding just the given layer (0..31).
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

}  // namespace engine
