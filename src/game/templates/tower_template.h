#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the bonus tower template under.
inline constexpr const char* kTowerTemplate = "Tower";

// The bonus tower: a trigger volume tagged "Tower" across the centre line that consumes arriving
// soldiers, a stack of cylinders it lights one by one, and its confetti. Its origin is at the
// ground in the middle of its base.
void BuildTowerTemplate(engine::GameObject& root);

}  // namespace tc
