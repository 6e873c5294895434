#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the castle template under.
inline constexpr const char* kCastleTemplate = "Castle";
// A gateway as wide as the tower's trigger, so that the final run goes straight through, and a wall
// block either side of it.
inline constexpr float kCastleGatewayWidth = 4.0f;
inline constexpr float kCastleWallWidth = 4.0f;

// The castle in front of the bonus tower: two wall blocks either side of a gateway on the centre
// line, closed by a door that rises out of the way when the level's enemies are beaten. Its
// origin is at the ground in the middle of the gateway.
void BuildCastleTemplate(engine::GameObject& root);

}  // namespace tc
