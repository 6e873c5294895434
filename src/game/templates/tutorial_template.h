#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the tutorial layer's template under.
inline constexpr const char* kTutorialTemplate = "Tutorial";

// The tutorial layer: a UI group stretched over its parent (the screens' canvas, as its last
// child so that it lies above every screen), holding the tutorial panel, which is the spotlight
// mask, with its four hints. The scene sets the panel's canvas, coinButton, retryutton and pop
// before the first frame, and uses the layer's group as the screens' tutorial overlay.
void BuildTutorialTemplate(engine::GameObject& root);

}  // namespace tc
