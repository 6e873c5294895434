#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The upgrade panel ("improve"), a child of the menu: the attack, health and crowd-size upgrades
// side by side, each with its level and price and, in one place, its coin purchase button and its
// rewarded-video button. Returns the panel's object.
engine::GameObject& BuildUpgradePanel(engine::GameObject& menu);

}  // namespace tc
