#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tc {

// How a headless game is played.
struct HeadlessOptions {
  std::optional<int> level;             // stored "LEVEL" set before the scene loads
  std::string prefsFile;                // empty: a store that lives in memory only
  std::uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;
  float seconds = 60.0f;                // real seconds to play
  bool solution = false;                // play the level's authored solution
  std::string scriptFile;               // JSON lines of input
  bool trace = false;                   // print what happens as JSON lines
  bool dumpPrefs = false;               // print the store at the end
  std::string channel;                  // empty: the kit settings' channel
  std::string ads;                      // "none", "sim", or empty for the settings' choice
  bool sound = false;                   // play through the sound device, paced to real time
};

}  // namespace tc
