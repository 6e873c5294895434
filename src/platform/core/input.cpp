#include "platform/core/input.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

Key KeyFromName(std::string_view name) {
  std::string lower(name);
  // The lambda takes an unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "space") return Key::Space;
  if (lower == "escape") return Key::Escape;
  if (lower == "backspace") return Key::Backspace;
  if (lower == "return" || lower == "enter") return Key::Return;
  if (lower == "delete") return Key::Delete;
  if (lower == "control" || lower == "ctrl") return Key::Control;
  if (lower == "shift") return Key::Shift;
  if (lower == "plus") return Key::Plus;
  if (lower == "minus") return Key::Minus;
  if (lower == "left") return Key::Left;
  if (lower == "right") return Key::Right;
  if (lower == "up") return Key::Up;
  if (lower == "down") return Key::Down;
  if (lower == "pageup") return Key::PageUp;
  if (lower == "pagedown") return Key::PageDown;
  // Counts on Digit1 to Digit9 being consecutive in Key: "3" gives Digit1 + 2. A "0" matches
  // nothing and ends as Unknown.
  if (lower.size() == 1 && lower[0] >= '1' && lower[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (lower[0] - '1'));
  // The letters must be consecutive in Key as well: "c" gives A + 2.
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (lower[0] - 'a'));
  return Key::Unknown;
}

bool Input::KeyWentDown(Key key) const {
  return std::any_of(keysDown_.begin(), keysDown_.end(), [key](const Press& press) { return press.key == key; });
}

// Tests the keys held at the moment of the press, so a modifier released later in the same frame
// still counts.
bool Input::KeyWentDownWith(Key key, Key modifier) const {
  return std::any_of(keysDown_.begin(), keysDown_.end(), [key, modifier](const Press& press) {
    return press.key == key && std::find(press.held.begin(), press.held.end(), modifier) != press.held.end();
  });
}

bool Input::KeyHeld(Key key) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

void Input::BeginFrame() {
  wentDown_ = wentUp_ = false;
  keysDown_.clear();
  edges_.clear();
  for (const Event& e : queue_) {
    switch (e.kind) {
      case Event::Down:
        position_ = e.position;
        held_ = wentDown_ = true;
        edges_.push_back({true, e.position});
        break;
      case Event::Move:
        position_ = e.position;
        break;
      case Event::Up:
        position_ = e.position;
        if (!held_) break;
        wentUp_ = true;
        held_ = false;
        edges_.push_back({false, e.position});
        break;
      case Event::KeyDown:
        keysDown_.push_back({e.key, keysHeld_});
        if (!KeyHeld(e.key)) keysHeld_.push_back(e.key);
        break;
      case Event::KeyUp:
        keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), e.key), keysHeld_.end());
        break;
    }
  }
  queue_.clear();
}

}  // namespace engine
