#pragma once
#include "platform/core/game_object.h"

namespace tc {

class UIManager;

// The shop: a small panel over the screens with the coin balance and a close button; the screens
// show its object for the shop state and hide it otherwise.
void BuildShopPanel(engine::GameObject& canvas, UIManager& manager);

}  // namespace tc
