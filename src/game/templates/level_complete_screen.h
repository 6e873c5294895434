#pragma once
#include "platform/core/game_object.h"

namespace tc {

class UIManager;

// The level-complete screen, a child of the screens' canvas: the coin balance and the next-level
// button.
void BuildLevelCompleteScreen(engine::GameObject& canvas, UIManager& manager);

}  // namespace tc
