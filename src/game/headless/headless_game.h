#pragma once
#include <ostream>

#include "game/game_options.h"

namespace tc {

// Plays the game without a window (a fixed frame time) and prints the outcome as one JSON object
// (and, with trace, JSON lines of what happened before it). The frames the options ask for are
// drawn offscreen and written as PNG files. Returns the process exit code: 0, or 2 with a message
// on err when the options, a level file, the script or a screenshot cannot be used.
int RunHeadlessGame(const GameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tc
