#pragma once
#include <cstdint>
#include <optional>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/core/input.h"

namespace engine {

// What one batch of window events asks of the app loop, beyond the input they fed.
struct WindowRequests {
  bool close = false;               // the window's close was pressed
  bool quit = false;                // the system asks the program to end
  std::optional<bool> pause;        // the app went to the background (true) or came back (false)
  bool resized = false;             // the drawable size changed
  bool screenshot = false;          // F12
  bool toggleFullscreen = false;    // F11 (twice in one batch cancels out)
};

// Turns SDL's events into the engine's input: the primary pointer from the mouse or from the
// first finger down (pixels, origin at the lower left), the keys the game knows, and the window's
// focus (lost, minimised or hidden pauses), size and close. Reads positions from the events themselves (pushed events do not update
// SDL's own mouse state).
class SdlEventTranslator {
 public:
  // The window's size in screen coordinates and its drawable size in pixels (they differ on
  // high-density screens); mouse positions arrive in the first and the engine wants the second.
  void SetSizes(glm::ivec2 window, glm::ivec2 drawable);
  void Translate(const SDL_Event& event, Input& input, WindowRequests& requests);
  bool paused() const { return paused_; }

 private:
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromTouch(float x, float y) const;
  void WindowEvent(const SDL_WindowEvent& event, WindowRequests& requests);
  void UpdatePause(WindowRequests& requests);

  glm::ivec2 window_{1, 1};
  glm::ivec2 drawable_{1, 1};
  std::optional<SDL_FingerID> finger_;  // the finger that is the primary pointer
  bool mouseHeld_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  bool hidden_ = false;
  bool paused_ = false;
};

// The engine key of an SDL key, or Key::Unknown.
Key KeyFromSdl(SDL_Keycode key);

}  // namespace engine
