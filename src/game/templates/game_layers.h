#pragma once
#include "platform/physics/physics_world.h"

namespace tc {

// The physics layers of the game's objects, shared by every template so masks agree.
namespace GameLayers {
inline constexpr int kDefault = 0;
// The diggable ground's wall band, which the soldiers' probes meet.
inline constexpr int kTerrain = 8;
inline constexpr int kSoldier = 9;
inline constexpr int kEnemy = 10;
// Trigger volumes that soldiers walk into (gates, the tower).
inline constexpr int kTrigger = 11;
// The plane over the ground that the dig ray hits; only queries see it.
inline constexpr int kDigSurface = 12;
}  // namespace GameLayers

// Sets which of the game's layers meet: trigger volumes meet soldiers only, so that enemies and the
// ground never set them off; the dig surface meets no body, as it lies at ground level, less than a
// soldier's height above the trench floor; everything else meets everything.
void ApplyGameLayerCollisions(engine::PhysicsWorld& physics);

}  // namespace tc
