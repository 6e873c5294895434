#pragma once
#include <ostream>

#include "game/game_options.h"

namespace tc {

// Plays the game in a window until it is closed (or the options' seconds are up), then prints
// the outcome as one JSON object with the slowest frame of the run (and, with trace, JSON lines
// of what happened before it). Returns the process exit code: 0, or 2 with a message on err when
// the options, a file or the window cannot be used. In a browser it returns once the play has
// started; the outcome follows when it ends.
int RunWindowGame(const GameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tc
