#pragma once
#include "platform/core/game_object.h"

namespace tc {

class UIManager;

// The in-game screen, a child of the screens' canvas: the coin counter (its icon "CoinImg",
// tagged so, is where flying coins land), the level label, the progress bar and the restart button.
void BuildGameScreen(engine::GameObject& canvas, UIManager& manager);

}  // namespace tc
