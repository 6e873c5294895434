#pragma once
#include <string>
#include <vector>

#include "replay_event.h"

namespace tc {

// What the ad kit needs of a headless play's trace (`trenchcrowd --headless --trace`): the game's
// advertisement requests and banner switches at their times, the screens it showed, and the
// session's length. A frame's events happen at the frame number times the frame time, which the
// outcome line gives with the session's frames; without one (a trace cut short), the game's
// default 1/60 s and the last frame seen.
struct GameTrace {
  struct Screen {
    double at = 0.0;
    std::string state;  // MENU, GAME, ...
  };

  float frameTime = 1.0f / 60.0f;
  double seconds = 0.0;
  // Requests and banner switches, in time order; paid-off requests (their "callback" lines) are
  // the kit's answers, not requests, and are left out.
  std::vector<ReplayEvent> requests;
  std::vector<Screen> screens;
};

// Reads a trace; throws std::runtime_error naming the source and the line on anything it cannot
// read, and on a frame time or a moment that no run of the game has.
GameTrace ParseGameTrace(const std::string& text, const std::string& sourceName);

}  // namespace tc
