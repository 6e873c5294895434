#include "platform/app/sdl_events.h"

namespace engine {

Key KeyFromSdl(SDL_Keycode key) {
  // Works by offset, so the engine's letters and its digits from 1 must stay consecutive: SDLK_c
  // lies 2 after SDLK_a and gives Key::A + 2. Zero is outside both ranges and ends as Unknown.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_1 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_1));
  switch (key) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    case SDLK_RETURN: return Key::Return;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    // The plus sign shares its key with = on most layouts.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    default: return Key::Unknown;
  }
}

void SdlEventTranslator::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
  // At least 1 in each direction, since FromWindow divides by the window size.
  window_ = glm::max(window, glm::ivec2(1));
  drawable_ = glm::max(drawable, glm::ivec2(1));
}

glm::vec2 SdlEventTranslator::FromWindow(int x, int y) const {
  // With a 540x960 window and a 1080x1920 drawable the scale is 2, so the mouse at (100, 200)
  // becomes (200, 1520): y is flipped from top-down to bottom-up.
  const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
  return {static_cast<float>(x) * scale.x, static_cast<float>(drawable_.y) - static_cast<float>(y) * scale.y};
}

// Touch positions are fractions of the window from the upper left, so they need only the drawable
// size: (0.25, 0.25) on 1080x1920 gives (270, 1440).
glm::vec2 SdlEventTranslator::FromTouch(float x, float y) const {
  return {x * static_cast<float>(drawable_.x), (1.0f - y) * static_cast<float>(drawable_.y)};
}

void SdlEventTranslator::Translate(const SDL_Event& event, Input& input, WindowRequests& requests) {
  switch (event.type) {
    case SDL_QUIT:
      requests.quit = true;
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(event.window, requests);
      break;
    // Touches also arrive as mouse events marked as such; the finger events carry them.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_) break;
      mouseHeld_ = true;
      input.QueuePointerDown(FromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      input.QueuePointerMove(FromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
      mouseHeld_ = false;
      input.QueuePointerUp(FromWindow(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
      if (finger_ || mouseHeld_) break;  // a second finger is not the primary pointer
      finger_ = event.tfinger.fingerId;
      input.QueuePointerDown(FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (finger_ == event.tfinger.fingerId) input.QueuePointerMove(FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId) break;
      finger_.reset();
      input.QueuePointerUp(FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F12) {
        requests.screenshot = true;
      } else if (event.key.keysym.sym == SDLK_F11) {
        requests.toggleFullscreen = !requests.toggleFullscreen;
      } else if (const Key key = KeyFromSdl(event.key.keysym.sym); key != Key::Unknown) {
        input.QueueKeyDown(key);
      }
      break;
    case SDL_KEYUP:
      if (const Key key = KeyFromSdl(event.key.keysym.sym); key != Key::Unknown) input.QueueKeyUp(key);
      break;
    default:
      break;
  }
}

void SdlEventTranslator::WindowEvent(const SDL_WindowEvent& event, WindowRequests& requests) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: requests.close = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: requests.resized = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED: minimised_ = false; break;
    // A browser's tab put behind another, and brought back.
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    default: return;
  }
  UpdatePause(requests);
}

void SdlEventTranslator::UpdatePause(WindowRequests& requests) {
  const bool paused = !focused_ || minimised_ || hidden_;
  if (paused == paused_) return;
  paused_ = paused;
  // A pause and a resume within one batch cancel out.
  requests.pause = requests.pause && *requests.pause != paused ? std::nullopt : std::optional<bool>(paused);
}

}  // namespace engine
