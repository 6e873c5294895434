#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tc {

// One line of a headless input script: what happens at the start of a frame.
struct ScriptEvent {
  enum class Kind { Down, Move, Up, Key, Dig, Lose, Tap };
  long frame = 1;
  Kind kind = Kind::Down;
  glm::vec2 screen{0.0f};          // down / move: screen pixels, origin lower left
  std::string key;                 // key: its name ("C", "escape")
  std::vector<glm::vec2> stroke;   // dig: world (x, z) points dragged through the camera
  std::string control;             // tap: the object name of the control
};

// Reads a script of JSON lines ({"frame": F, "down": [X, Y]} ...). Blank lines are skipped.
// Throws std::runtime_error naming the source and line on anything it cannot read.
std::vector<ScriptEvent> ParseScript(const std::string& text, const std::string& sourceName);

}  // namespace tc
