#include <vector>

#include <gtest/gtest.h>

#include "platform/app/sdl_events.h"

namespace {

// Pushes events through SDL's own queue (no display needed) and translates what comes out.
class SdlEvents : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The queue belongs to the process, so whatever is already waiting in it is dropped before a
    // test counts on its contents.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A window of 270 × 480 points drawn at 540 × 960 pixels.
    translator.SetSizes({270, 480}, {540, 960});
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // BeginFrame comes after the translation, so what a test reads after Pump, such as
  // pointerWentDown, describes the batch just sent. The events are taken by value because
  // SDL_PushEvent wants a pointer to a modifiable event.
  engine::WindowRequests Pump(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    engine::WindowRequests requests;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translator.Translate(e, input, requests);
    input.BeginFrame();
    return requests;
  }
  // A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the default 0
  // stands for an ordinary mouse.
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not in points as for the
  // mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }

  engine::SdlEventTranslator translator;
  engine::Input input;
};

TEST_F(SdlEvents, TheMouseIsThePointerInPixelsFromTheLowerLeft) {
  Pump({Button(SDL_MOUSEBUTTONDOWN, 10, 40)});
  EXPECT_TRUE(input.pointerWentDown());
  // Pixels are twice the points, so (10, 40) becomes (20, 80), and y is then counted up from the
  // bottom: 960 - 80 = 880.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(20, 960 - 80));
  Pump({Motion(135, 240)});
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(270, 480));
  Pump({Button(SDL_MOUSEBUTTONUP, 270, 480)});
  EXPECT_TRUE(input.pointerWentUp());
  // The lower right corner in points lands on y = 0, and the release itself carries the new
  // position.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(540, 0));
  // A press and release within one frame still makes a tap.
  Pump({Button(SDL_MOUSEBUTTONDOWN, 1, 1), Button(SDL_MOUSEBUTTONUP, 1, 1)});
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_TRUE(input.pointerWentUp());
}

TEST_F(SdlEvents, TheFirstFingerIsThePointerAndMouseCopiesOfTouchesAreIgnored) {
  // The mouse copy would put the pointer at (10, 950) if it were taken.
  Pump({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(input.pointerWentDown());
  // A quarter of 540 is 135; a quarter of 960 down from the top is 240, which leaves 720 from the
  // bottom.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(135, 720));
  // A second finger neither moves nor lifts the pointer.
  Pump({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)});
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_FALSE(input.pointerWentDown());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(135, 720));
  // The move and the lift share a batch, so the last position must survive the lift.
  Pump({Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(270, 480));
}

TEST_F(SdlEvents, TheGamesKeysArriveOncePerPressAndF12AsksForAScreenshot) {
  Pump({KeyDown(SDLK_c), KeyDown(SDLK_d), KeyDown(SDLK_SPACE), KeyDown(SDLK_ESCAPE), KeyDown(SDLK_BACKSPACE)});
  for (const engine::Key key : {engine::Key::C, engine::Key::D, engine::Key::Space, engine::Key::Escape, engine::Key::Backspace})
    EXPECT_TRUE(input.KeyWentDown(key)) << static_cast<int>(key);
  // The level editor's: + (on the = key too) and -, the arrows, page up and down.
  Pump({KeyDown(SDLK_EQUALS), KeyDown(SDLK_KP_MINUS), KeyDown(SDLK_LEFT), KeyDown(SDLK_DOWN), KeyDown(SDLK_PAGEUP)});
  for (const engine::Key key : {engine::Key::Plus, engine::Key::Minus, engine::Key::Left, engine::Key::Down, engine::Key::PageUp})
    EXPECT_TRUE(input.KeyWentDown(key)) << static_cast<int>(key);
  Pump({KeyDown(SDLK_c, true)});
  EXPECT_FALSE(input.KeyWentDown(engine::Key::C));  // a held key's repeats are not presses
  const engine::WindowRequests requests = Pump({KeyDown(SDLK_F12)});
  EXPECT_TRUE(requests.screenshot);
  // F12 is a window request only and must not also reach the game as a press of an unknown key.
  EXPECT_FALSE(input.KeyWentDown(engine::Key::Unknown));
}

TEST_F(SdlEvents, FocusAndMinimisingPauseOnceAndComingBackResumes) {
  EXPECT_EQ(Pump({Window(SDL_WINDOWEVENT_FOCUS_LOST)}).pause, std::optional<bool>(true));
  // Minimised while already in the background: still one pause.
  EXPECT_EQ(Pump({Window(SDL_WINDOWEVENT_MINIMIZED)}).pause, std::nullopt);
  EXPECT_EQ(Pump({Window(SDL_WINDOWEVENT_FOCUS_GAINED)}).pause, std::nullopt);  // still minimised
  EXPECT_EQ(Pump({Window(SDL_WINDOWEVENT_RESTORED)}).pause, std::optional<bool>(false));
  // A hidden page (a browser's tab behind another) pauses until shown again.
  EXPECT_EQ(Pump({Window(SDL_WINDOWEVENT_HIDDEN)}).pause, std::optional<bool>(true));
  EXPECT_EQ(Pump({Window(SDL_WINDOWEVENT_SHOWN)}).pause, std::optional<bool>(false));
  // Out and back within one batch: nothing to tell the game.
  EXPECT_EQ(Pump({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}).pause, std::nullopt);
  EXPECT_FALSE(translator.paused());
}

TEST_F(SdlEvents, ClosingTheWindowAndTheSystemsQuitAreToldApartAndResizingIsReported) {
  const engine::WindowRequests closed = Pump({Window(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_TRUE(closed.close);
  EXPECT_FALSE(closed.quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const engine::WindowRequests quitting = Pump({quit});
  EXPECT_TRUE(quitting.quit);
  EXPECT_FALSE(quitting.close);
  const engine::WindowRequests resized = Pump({Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
  EXPECT_TRUE(resized.resized);
  EXPECT_FALSE(resized.close);
}

}  // namespace
