#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The names the game registers the enemy and enemy group templates under.
inline constexpr const char* kEnemyTemplate = "Enemy";
inline constexpr const char* kEnemyGroupTemplate = "EnemyGroup";

// An enemy: an upright capsule body on the enemy layer with its four components, the model it
// turns and an inactive splash shown at its death. Its origin is the body's centre.
void BuildEnemyTemplate(engine::GameObject& root);
// An enemy group: an empty node whose children are the enemies a level places in it; the level
// is won when all of its listed groups are empty.
void BuildEnemyGroupTemplate(engine::GameObject& root);

}  // namespace tc
