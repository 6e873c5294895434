#pragma once
#include <string>
#include <vector>

#include "game/level_file.h"

namespace tc {

// The rules that keep a level from locking up, whatever a player digs:
// - one castle and one tower; the castle's walls span the ground, so the only way to
//   the tower is through its gateway, and gateway and tower stand on the centre line that the
//   final run follows;
// - at least one enemy counts for the win, and every enemy that counts guards the gateway, close
//   enough that a crowd reaching the closed door finds it (groups elsewhere must not count);
// - no gate stands in pre-dug open ground wider than its trigger, so a crowd in the trench it
//   spans cannot pass beside it;
// - every gate, the crowd's start and the castle's gateway lie within the camera's view width
//   when the crowd reaches them, on the portrait screen the game is laid out for.
// Returns one message per broken rule, naming the object; empty when the level keeps them all.
std::vector<std::string> CheckLevelRoute(const LevelDefinition& level);

}  // namespace tc
