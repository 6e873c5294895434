#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The timed reward box, a child of the menu: its countdown and the button that pays it at once
// for a rewarded video.
void BuildRewardBoxPanel(engine::GameObject& menu);

}  // namespace tc
