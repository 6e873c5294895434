/*
 * Walks all 32 layers, setting the trigger and dig-surface layers' pairs and leaving other pairs
 * as they were.
 */
#include "game/templates/game_layers.h"

namespace tc {

void ApplyGameLayerCollisions(engine::PhysicsWorld& physics) {
  for (int layer = 0; layer < 32; ++layer) {
    physics.SetLayersCollide(GameLayers::kTrigger, layer, layer == GameLayers::kSoldier);
    physics.SetLayersCollide(GameLayers::kDigSurface, layer, false);
  }
}

}  // namespace tc
