#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The name the game registers the sound feedback template under.
inline constexpr const char* kSoundsTemplate = "Sounds";

// The sound feedback object: the SoundsManager with its audio sources, and the event listeners
// that forward the gameplay events to it (soldier added, soldier and enemy strikes, tower bonus);
// and the interface's click and coin sounds, played on button clicks and coin arrivals. Each
// clip is the file NAME.wav under assets/audio.
void BuildSoundsTemplate(engine::GameObject& root);

}  // namespace tc
