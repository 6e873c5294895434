#pragma once
#include "platform/physics/layer_mask.h"

namespace tc {

// The physics layers of the game's objects, shared by every template so masks agree.
namespace GameLayers {
inline constexpr int kDefault = 0;
// The diggable ground: its surface, its wall band and the trench floor.
inline constexpr int kTerrain = 8;
inline constexpr int kSoldier = 9;
inline constexpr int kEnemy = 10;
// Trigger volumes that soldiers walk into (gates, the tower).
inline constexpr int kTrigger = 11;
}  // namespace GameLayers

}  // namespace tc
