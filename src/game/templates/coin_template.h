#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the coin template under (an enemy's `coin`).
inline constexpr const char* kCoinTemplate = "Coin";

// A dropped coin: a small golden picture in the screen-space interface that flies to the coin
// counter's icon (tagged "CoinImg") and pays there.
void BuildCoinTemplate(engine::GameObject& root);

}  // namespace tc
