#pragma once
#include <ostream>
#include <string>

#include "game/game_options.h"
#include "game/game_session.h"

namespace tc {

// Plays the game without a window (a fixed frame time) and prints the outcome as one JSON object
// (and, with trace, JSON lines of what happened before it). The frames the options ask for are
// drawn offscreen and written as PNG files. Returns the process exit code: 0, or 2 with a message
// on err when the options, a level file, the script or a screenshot cannot be used.
int RunHeadlessGame(const GameOptions& options, std::ostream& out, std::ostream& err);

// What a headless play ends with: the outcome object and, when asked for, the store's dump.
struct HeadlessResult {
  engine::OrderedJson outcome;
  std::string prefs;
};

// Plays the content headless as RunHeadlessGame does (trace lines go to out) and returns what it
// ended with; throws std::runtime_error when a screenshot cannot be taken.
HeadlessResult PlayHeadless(const GameOptions& options, const GameContent& content, std::ostream& out);

}  // namespace tc
