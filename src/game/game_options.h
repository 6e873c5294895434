#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/anti_aliasing.h"

namespace tc {

// A frame to be written as a PNG once it is drawn (frames count from 1).
struct ScreenshotRequest {
  long frame = 1;
  std::string file;
};

// How the game is played, in a window or headless.
struct GameOptions {
  std::optional<int> level;             // stored "LEVEL" set before the scene loads
  std::string prefsFile;                // empty: a store that lives in memory only
  std::uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;       // headless: the fixed frame time
  float seconds = 60.0f;                // real seconds to play; 0 in a window: until it is closed
  bool solution = false;                // play the level's authored solution
  // With solution: dig these (x, z) strokes instead of the level's own (an empty list: dig nothing).
  std::optional<std::vector<std::vector<glm::vec2>>> strokes;
  bool untilOver = false;               // headless: stop as soon as the level is won or lost
  std::string scriptFile;               // JSON lines of input
  bool trace = false;                   // print what happens as JSON lines
  bool dumpPrefs = false;               // print the store at the end
  std::string channel;                  // empty: the kit settings' channel
  std::string ads;                      // "none", "sim", or empty for the settings' choice
  std::string adFault;                  // fault preset of the simulated ad layer (empty: none)
  bool sound = false;                   // play through the sound device (headless: paced to real time)
  std::string scene = "game";           // "game", or "sandbox" (the physics test scene)
  std::optional<glm::ivec2> size;       // screen size in pixels (headless) or window size
  std::vector<ScreenshotRequest> screenshots;  // headless: frames drawn offscreen to PNG files
  // --aa, or Auto: the display setting in the store's folder, else chosen by the GPU (see
  // ChosenAntiAliasing).
  engine::AntiAliasing antiAliasing = engine::AntiAliasing::Auto;
};

// Reads "FRAME:FILE.png" (frame from 1); throws std::runtime_error saying what is wrong.
ScreenshotRequest ParseScreenshotRequest(const std::string& text);
// Reads "WxH" (both from 1 to 8192); throws std::runtime_error saying what is wrong.
glm::ivec2 ParseSize(const std::string& text);

}  // namespace tc
