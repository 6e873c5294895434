#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the screens' template under.
inline constexpr const char* kScreensTemplate = "Screens";

// The game scene's user interface: a canvas over the screen (scaled from the 1080 x 1920 portrait
// reference) with the scene's one touch router and the UIManager, the menu, game, level-complete,
// game-over and settings screens, the shop, and the tutorial layer on top of them, wired to the
// manager and the tutorial panel. Every control a player can press is named as ControlNames lists.
void BuildScreensTemplate(engine::GameObject& root);

}  // namespace tc
