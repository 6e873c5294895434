#pragma once
#include "crowd/game_event.h"

namespace tc {

// The game's event assets, one per kind of happening; like assets they live for the whole run and
// the templates point their senders at them.
namespace CrowdEvents {
inline GameEvent soldierAdded;
inline GameEvent soldierAttack;
inline GameEvent enemyAttack;
inline GameEvent towerBonus;
}  // namespace CrowdEvents

}  // namespace tc
