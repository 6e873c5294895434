#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the sound feedback template under.
inline constexpr const char* kSoundsTemplate = "Sounds";

// The sound feedback object: the SoundsManager with its audio sources, and the event listeners
// that forward the gameplay events to it (soldier added, soldier and enemy strikes, tower bonus).
void BuildSoundsTemplate(engine::GameObject& root);

}  // namespace tc
