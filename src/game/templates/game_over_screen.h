#pragma once
#include "platform/core/game_object.h"

namespace tc {

class UIManager;

// The game-over screen, a child of the screens' canvas: retry, and retry after a rewarded video.
void BuildGameOverScreen(engine::GameObject& canvas, UIManager& manager);

}  // namespace tc
