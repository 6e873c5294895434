#include "game/window/window_game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "game/game_renderer.h"
#include "game/game_session.h"
#include "platform/app/app.h"

namespace tc {
namespace {

// Converts seconds to milliseconds with one decimal: 0.01668 becomes 166.8, rounds to 167 and
// gives 16.7.
double Milliseconds(double seconds) { return std::round(seconds * 10000.0) / 10.0; }

engine::AppSettings WindowSettings(const GameOptions& options, const engine::Resources& resources) {
  engine::AppSettings settings;
  if (options.size) settings.size = *options.size;
  settings.sizeAskedFor = options.size.has_value();
  settings.seconds = options.seconds;
  settings.antiAliasing = options.antiAliasing;
  settings.iconFile = resources.PathOf("ui/app_icon.png");
  // Screenshots and the window's last place go next to the player's store.
  const std::filesystem::path store(options.prefsFile);
  const std::filesystem::path folder = store.has_parent_path() ? store.parent_path() : std::filesystem::path(".");
  settings.screenshotFolder = folder;
  settings.geometryFile = folder / "window.json";
  return settings;
}

std::unique_ptr<engine::App> OpenApp(engine::World& world, const GameOptions& options) {
  std::string error;
  std::unique_ptr<engine::App> app = engine::App::Open(world, WindowSettings(options, world.resources()), &error);
  if (!app) throw std::runtime_error(error);
  return app;
}

// Everything that lives while the frames run; in a browser that is after RunWindowGame returned.
class WindowGame {
 public:
  WindowGame(const GameOptions& options, std::ostream& out)
      : options_(options),
        out_(out),
        content_(LoadGameContent(options_)),
        session_(options_, content_, out),
        app_(OpenApp(session_.world(), options_)),
        renderer_(app_->surface(), session_.world().resources()) {
    session_.world().SetRenderer(&renderer_.scene());
  }
  ~WindowGame() { session_.world().SetRenderer(nullptr); }
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // Starts the play; the game is kept alive by the app's hooks until the app has closed and the
  // outcome is printed.
  static void Play(std::shared_ptr<WindowGame> game) {
    WindowGame& self = *game;
    self.session_.Start();
    self.app_->Run({.beforeFrame = [&self](float frameSeconds) { self.session_.BeforeFrame(frameSeconds); },
                    .afterFrame = [&self] { self.session_.AfterFrame(); },
                    .closed = [game] { game->PrintOutcome(); }});
  }

 private:
  void PrintOutcome() {
    const engine::FramePacer& pacer = app_->pacer();
    const engine::World& world = session_.world();
    session_.Trace("frameTimes", {{"frames", pacer.frames()},
                                  {"slowestFrame", pacer.slowestFrame()},
                                  {"slowestMs", Milliseconds(pacer.slowestFrameSeconds())},
                                  {"slowestSteadyMs", Milliseconds(pacer.slowestSteadyFrameSeconds())},
                                  {"loads", pacer.loads()},
                                  {"slowestLoadMs", Milliseconds(pacer.slowestLoadSeconds())},
                                  {"meanMs", Milliseconds(world.time().unscaledTime / std::max(1L, pacer.frames()))}});
    engine::OrderedJson outcome = session_.Outcome();
    outcome["slowestFrameMs"] = Milliseconds(pacer.slowestFrameSeconds());
    outcome["slowestSteadyFrameMs"] = Milliseconds(pacer.slowestSteadyFrameSeconds());
    out_ << engine::JsonText(outcome) << '\n';
    if (options_.dumpPrefs) out_ << session_.PrefsDump() << '\n';
    out_.flush();
  }

  const GameOptions options_;  // a copy: the caller's may be gone while the frames run
  std::ostream& out_;
  GameContent content_;
  GameSession session_;
  std::unique_ptr<engine::App> app_;
  GameRenderer renderer_;
};

}  // namespace

int RunWindowGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
  try {
    // Before anything else starts (the sound device says a lot when it opens), so that without a
    // display the first line is the one that matters; the window opened next finds video started.
    const engine::DisplayCheck display({});
    if (display.problem()) throw std::runtime_error(*display.problem());
    WindowGame::Play(std::make_shared<WindowGame>(options, out));
    return 0;
  } catch (const std::runtime_error& e) {
    err << "trenchcrowd: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace tc
