/*
 * Runs one windowed game from loading to the final report. The content feeds a session, whose
 * world is opened in an app window and drawn by a renderer on that window's surface. Once the loop
 * ends, the frame pacer's figures go into the trace and the printed outcome.
 */
#include "game/window/window_game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "game/game_renderer.h"
#include "game/game_session.h"
#include "platform/app/app.h"

namespace tc {
namespace {

// Converts seconds to milliseconds with one decimal: 0.01668 becomes 166.8, rounds to 167 and
// gives 16.7.
double Milliseconds(double seconds) { return std::round(seconds * 10000.0) / 10.0; }

engine::AppSettings WindowSettings(const GameOptions& options) {
  engine::AppSettings settings;
  if (options.size) settings.size = *options.size;
  settings.seconds = options.seconds;
  // Screenshots go next to the player's store.
  const std::filesystem::path store(options.prefsFile);
  // A bare file name has no parent path, so its pictures go to the current folder.
  settings.screenshotFolder = store.has_parent_path() ? store.parent_path() : std::filesystem::path(".");
  return settings;
}

}  // namespace

int RunWindowGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const GameContent content = LoadGameContent(options);
    // The declaration order matters: the app refers to the session's world and the renderer to the
    // app's surface, so they must be destroyed in reverse.
    GameSession session(options, content, out);
    engine::World& world = session.world();
    std::string error;
    const std::unique_ptr<engine::App> app = engine::App::Open(world, WindowSettings(options), &error);
    if (!app) throw std::runtime_error(error);
    GameRenderer renderer(app->surface(), world.resources());
    world.SetRenderer(&renderer.scene());
    session.Start();
    app->Run([&](float frameSeconds) { session.BeforeFrame(frameSeconds); }, [&] { session.AfterFrame(); });
    // The world outlives the renderer, so it must let go of the pointer first.
    world.SetRenderer(nullptr);

    const engine::FramePacer& pacer = app->pacer();
    // The mean divides by at least 1, since a window closed before its first frame leaves the
    // frame count at 0.
    session.Trace("frameTimes", {{"frames", pacer.frames()},
                                 {"slowestFrame", pacer.slowestFrame()},
                                 {"slowestMs", Milliseconds(pacer.slowestFrameSeconds())},
                                 {"slowestSteadyMs", Milliseconds(pacer.slowestSteadyFrameSeconds())},
                                 {"meanMs", Milliseconds(world.time().unscaledTime / std::max(1L, pacer.frames()))}});
    engine::OrderedJson outcome = session.Outcome();
    outcome["slowestFrameMs"] = Milliseconds(pacer.slowestFrameSeconds());
    outcome["slowestSteadyFrameMs"] = Milliseconds(pacer.slowestSteadyFrameSeconds());
    out << engine::JsonText(outcome) << '\n';
    if (options.dumpPrefs) out << session.PrefsDump() << '\n';
    return 0;
  } catch (const std::runtime_error& e) {
    err << "trenchcrowd: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace tc
