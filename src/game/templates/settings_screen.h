#pragma once
#include "platform/core/game_object.h"

namespace tc {

class UIManager;

// The settings screen, a child of the screens' canvas: the sound and vibration switches and the
// close button.
void BuildSettingsScreen(engine::GameObject& canvas, UIManager& manager);

}  // namespace tc
