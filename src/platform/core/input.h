#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class Key {
  Unknown, Space, Escape, Backspace, Return, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Delete, Control, Shift,
  Plus, Minus, Left, Right, Up, Down, PageUp, PageDown
};

// "space", "escape", "c", "C", "1", "delete", "control", "shift", "plus", "minus", "left",
// "pageup", ...; Key::Unknown for anything else.
Key KeyFromName(std::string_view name);

// The primary pointer and the keyboard as the frame sees them. The window (or a script, in
// headless runs) queues events; the world applies all of them at the start of each frame, so
// input never waits behind the frame rate.
class Input {
 public:
  // A press or release of the pointer, where it happened.
  struct PointerEdge {
    bool down;
    glm::vec2 position;
  };

  // Down at the end of the frame's input.
  bool pointerHeld() const { return held_; }
  // Pressed, or released, at least once this frame.
  bool pointerWentDown() const { return wentDown_; }
  bool pointerWentUp() const { return wentUp_; }
  // This frame's presses and releases in order; moves between them only move the position.
  const std::vector<PointerEdge>& pointerEdges() const { return edges_; }
  // Screen pixels, origin at the lower left.
  glm::vec2 pointerPosition() const { return position_; }
  bool KeyWentDown(Key key) const;
  // Went down while the modifier was held (Control with Z, say): the modifier as it stood at that
  // press, even when both keys came and went within the frame.
  bool KeyWentDownWith(Key key, Key modifier) const;
  // Down now.
  bool KeyHeld(Key key) const;
  // Any key down now, or pressed this frame: the keyboard is in use.
  bool AnyKeyActive() const { return !keysHeld_.empty() || !keysDown_.empty(); }

  void QueuePointerDown(glm::vec2 position) { queue_.push_back({Event::Down, position, Key::Unknown}); }
  void QueuePointerMove(glm::vec2 position) { queue_.push_back({Event::Move, position, Key::Unknown}); }
  void QueuePointerUp(glm::vec2 position) { queue_.push_back({Event::Up, position, Key::Unknown}); }
  void QueueKeyDown(Key key) { queue_.push_back({Event::KeyDown, position_, key}); }
  void QueueKeyUp(Key key) { queue_.push_back({Event::KeyUp, position_, key}); }

  // Clears the last frame's edges and applies every queued event in order.
  void BeginFrame();

 private:
  struct Event {
    enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    glm::vec2 position;
    Key key;
  };
  std::vector<Event> queue_;
  std::vector<PointerEdge> edges_;
  struct Press {
    Key key;
    std::vector<Key> held;  // the keys down at the press
  };
  std::vector<Press> keysDown_;
  std::vector<Key> keysHeld_;
  glm::vec2 position_{0.0f};
  bool held_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
};

}  // namespace engine
