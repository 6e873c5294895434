#pragma once
#include <ostream>

#include "game/headless/headless_options.h"

namespace tc {

// Plays the game scene without a window and prints the outcome as one JSON object (and, with
// trace, JSON lines of what happened before it). Returns the process exit code: 0, or 2 with a
// message on err when the options, a level file or the script cannot be used.
int RunHeadlessGame(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tc
