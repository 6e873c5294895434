#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The publisher's buttons of the menu: an age-tips and a privacy-policy button for each channel
// whose store asks for them (hidden on other builds), and an accompanying advertisement where the
// build's placements define its key.
void BuildPublisherButtons(engine::GameObject& menu);

}  // namespace tc
