#pragma once
#include "platform/core/game_object.h"

namespace tc {

class UIManager;

// The menu screen, a child of the screens' canvas: coin balance, play, settings and shop, the
// reward box, the double-crowd and double-attack offers, the tutorial's free-coins offer and the
// upgrade panel. Sets the manager's fields for them and binds the buttons to its operations.
void BuildMenuScreen(engine::GameObject& canvas, UIManager& manager);

}  // namespace tc
