#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The names the game registers the sound templates under.
inline constexpr const char* kSoundsTemplate = "Sounds";
inline constexpr const char* kMusicTemplate = "Music";

// The sound feedback object: the SoundsManager with its audio sources, and the event listeners
// that forward the gameplay events to it (soldier added, soldier and enemy strikes, tower bonus);
// the pop rising through a streak of additions; a soldier's death; the stars and jingle of the
// win; the scrape while the finger digs; and the interface's click and coin sounds, played on
// button clicks and coin arrivals. Each clip is the file NAME.wav under assets/audio.
void BuildSoundsTemplate(engine::GameObject& root);

// The background music: a quiet loop that starts by itself. Made once and kept across scene
// loads, so a new level does not start it over.
void BuildMusicTemplate(engine::GameObject& root);

}  // namespace tc
