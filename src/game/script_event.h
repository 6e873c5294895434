#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tc {

// The screen a script's pixels are written for (the headless default); on a screen of another
// size they are scaled to it, so one script plays the same in the window and headless.
inline constexpr glm::vec2 kScriptScreen{1080.0f, 1920.0f};

// One line of a headless input script: what happens at the start of a frame.
struct ScriptEvent {
  enum class Kind { Down, Move, Up, Key, Dig, Lose, Tap };
  long frame = 1;
  Kind kind = Kind::Down;
  glm::vec2 screen{0.0f};          // down / move: pixels of kScriptScreen, origin lower left
  std::string key;                 // key: its name ("C", "escape")
  std::vector<glm::vec2> stroke;   // dig: world (x, z) points dragged through the camera
  std::string control;             // tap: the object name of the control
};

// Reads a script of JSON lines ({"frame": F, "down": [X, Y]} ...). Blank lines are skipped.
// Throws std::runtime_error naming the source and line on anything it cannot read.
std::vector<ScriptEvent> ParseScript(const std::string& text, const std::string& sourceName);

}  // namespace tc
