#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/app/frame_pacer.h"
#include "platform/app/window_geometry.h"
#include "platform/core/world.h"
#include "platform/render/gl_surface.h"

namespace engine {

// How the app's window is opened and how long it runs.
struct AppSettings {
  std::string title = "Trenchcrowd";
  glm::ivec2 size{540, 960};  // portrait, resizable
  // SDL's video driver; empty leaves SDL's choice, which must then be a real display.
  std::string videoDriver;
  // Real seconds to run, paused or not (a run in a window nobody looks at still ends); 0 runs
  // until the window is closed.
  double seconds = 0.0;
  // Whether Escape or Backspace closes the app after the frame that saw it: on the desktop no
  // native layer can quit, so the app does.
  bool backKeyCloses = true;
  std::filesystem::path screenshotFolder = ".";  // where F12 writes its pictures
  // A PNG shown as the window's icon; empty: the system's default.
  std::filesystem::path iconFile;
  // Where the window's position, size and fullscreen are kept from one run to the next (see
  // WindowGeometry); empty: not kept.
  std::filesystem::path geometryFile;
  // The size was asked for: a kept size does not replace it (a kept position still applies).
  bool sizeAskedFor = false;
  AntiAliasing antiAliasing = AntiAliasing::Auto;
};

// Whether a window could open on this machine, asked before the rest of a game (its sound among
// it) starts, so that without a display the first line said is the one that matters. While the
// check lives it keeps SDL's video started, and a window opened meanwhile finds it so: starting it
// again would connect to the display a second time (20-40 ms on X).
class DisplayCheck {
 public:
  explicit DisplayCheck(const AppSettings& settings);
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  // Why a window could not open (no display), or nothing.
  const std::optional<std::string>& problem() const { return problem_; }

 private:
  std::optional<std::string> problem_;
  bool videoStarted_ = false;
};

// What the app calls around the world's step in each frame, and once when it has closed.
struct FrameHooks {
  std::function<void(float)> beforeFrame;  // gets the frame's real duration before the step
  std::function<void()> afterFrame;        // runs after the step, before the frame is shown
  std::function<void()> closed;            // runs once, after the world has quit
  // The window's close was pressed: true closes the app, false keeps it open (a program with
  // unsaved work says so first). Empty: it closes. A stop signal or the system's quit never asks.
  std::function<bool()> closeAsked;
  // Asked after each frame: true while nothing is under way, and the app then waits for the next
  // event instead of drawing frames that would show the same. Empty: never idle.
  std::function<bool()> idle;
};

// The real-time loop in a window: SDL's events become the world's input (the pointer, keys),
// pause and resume (focus lost or minimised, and back), quit (closing the window, SIGINT or
// SIGTERM, each of which also flushes the stored progress), F11 between fullscreen and a window,
// and the screen size that camera and canvas follow; frames are
// stepped with their real duration, drawn by the world's renderer and shown. On the desktop the
// loop paces frames to the world's target frame rate itself; in a browser the browser calls one
// frame at a time at its own pace, since the page's thread must not be held.
class App {
 public:
  // Opens the window; nullptr with the reason in error when SDL, GL or the display fails (a
  // window on SDL's silent offscreen fallback counts as a failure unless that driver was asked
  // for).
  static std::unique_ptr<App> Open(World& world, const AppSettings& settings, std::string* error = nullptr);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  GlSurface& surface() { return *surface_; }
  // Runs frames until the window closes, the back key closes it, a stop signal comes, RequestClose
  // is called or the seconds are up, then quits
  // the world and calls hooks.closed. On the desktop it returns after that; in a browser it
  // returns at once and the frames follow, so the app and all the hooks use must outlive the
  // call (hooks.closed may destroy them).
  void Run(FrameHooks hooks);
  void Run(std::function<void(float)> beforeFrame = {}, std::function<void()> afterFrame = {}) {
    Run({std::move(beforeFrame), std::move(afterFrame), {}});
  }
  // One frame: the waiting events, then, unless paused, the world stepped and the frame shown.
  // False once the app is to close; the world has not quit yet.
  bool Frame();
  // Ends the run after the frame under way, as closing the window does when nothing holds it.
  void RequestClose() { closeRequested_ = true; }
  // Frames run and the slowest of them (start to start).
  const FramePacer& pacer() const { return pacer_; }
  // Writes the frame on screen as a PNG in the screenshot folder; returns its path, or empty
  // (and logs why) when it could not be written.
  std::filesystem::path SaveScreenshot();

 private:
  struct Events;
  App(World& world, const AppSettings& settings, std::unique_ptr<GlSurface> surface);
  // Handles the waiting events; false once the app is to close.
  bool HandleEvents();
  void FollowDrawableSize();
  bool TimeIsUp() const;
  // Real seconds in which no frame ran (paused, or idle waiting for input), the wait going on
  // included.
  double AwaySeconds() const;
  void BeginAway() { awaySince_ = FramePacer::Clock::now(); }
  void EndAway();
  // Waits for the next event while idle; wakes at times to see whether to stop.
  void WaitForInput();
  bool BackKeyWentDown() const;
  void ToggleFullscreen();
  // The window's geometry now, with the size and position it has when not fullscreen.
  WindowGeometry Geometry() const;
  void Close();

  World& world_;
  AppSettings settings_;
  std::unique_ptr<GlSurface> surface_;
  std::unique_ptr<Events> events_;
  FramePacer pacer_;
  FrameHooks hooks_;
  bool paused_ = false;
  bool closeRequested_ = false;
  // Where the window stood before it went fullscreen, to be kept for the next run.
  WindowGeometry windowed_;
  std::optional<FramePacer::Clock::time_point> awaySince_;
  double awayBefore_ = 0.0;  // the pauses and waits that have ended
};

}  // namespace engine
