#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the castle template under.
inline constexpr const char* kCastleTemplate = "Castle";

// The castle in front of the bonus tower: two wall blocks either side of a gateway on the centre
// line, closed by a door that rises out of the way when the level's enemies are beaten. Its
// origin is at the ground in the middle of the gateway.
void BuildCastleTemplate(engine::GameObject& root);

}  // namespace tc
