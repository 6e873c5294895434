#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the soldier template under.
inline constexpr const char* kSoldierTemplate = "Soldier";
// Soldiers notice enemies a few body lengths away, through a trench bend but not across the level.
inline constexpr float kSoldierDetectionRadius = 2.5f;

// A soldier: a small upright capsule body on the soldier layer with its four components, the
// model it turns and an inactive splash shown at its death. Its origin is the body's centre.
void BuildSoldierTemplate(engine::GameObject& root);

}  // namespace tc
