#pragma once
#include "platform/core/game_object.h"

namespace tc {

class UIManager;

// The level-complete screen, a child of the screens' canvas: the stars, the title, the coins the
// level earned and the balance, revealed one after the other under falling confetti, and the
// next-level button.
void BuildLevelCompleteScreen(engine::GameObject& canvas, UIManager& manager);

}  // namespace tc
