#pragma once
#include "crowd/game_event.h"

namespace tc {

// The game's event assets, one per kind of happening; like assets they live for the whole run and
// the templates point their senders at them.
namespace CrowdEvents {
inline GameEvent soldierAdded;
inline GameEvent soldierAttack;
inline GameEvent enemyAttack;
inline GameEvent soldierDied;
inline GameEvent towerBonus;
// Raised by the debugging Tester: the Space key and the pointer, for trying listeners out.
inline GameEvent testLevelComplete;
inline GameEvent testClick;
// A button of the screens was clicked.
inline GameEvent buttonClicked;
// A dropped coin reached the coin counter.
inline GameEvent coinArrived;
}  // namespace CrowdEvents

}  // namespace tc
