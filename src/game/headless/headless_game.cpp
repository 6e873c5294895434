#include "game/headless/headless_game.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <stdexcept>

#include "game/game_renderer.h"
#include "game/game_session.h"
#include "platform/core/headless_runner.h"
#include "platform/render/gl_surface.h"
#include "platform/render/png_file.h"

namespace tc {
namespace {

// Draws the frames asked for offscreen (no display needed) and writes them. The surface is
// opened only for a run that takes screenshots; other frames are not drawn at all.
class ScreenshotTaker {
 public:
  ScreenshotTaker(const std::vector<ScreenshotRequest>& requests, engine::AntiAliasing antiAliasing)
      : requests_(requests), antiAliasing_(antiAliasing) {}

  // Before a frame: draws it if a screenshot of it is wanted.
  void BeforeStep(engine::World& world, long frame) {
    if (!Wanted(frame)) return;
    if (!renderer_) Open(world);
    world.SetRenderer(&renderer_->scene());
  }
  // After the frame: writes it to every file that asked for it.
  void AfterStep(engine::World& world, long frame) {
    if (!Wanted(frame)) return;
    world.SetRenderer(nullptr);
    const engine::Texture picture = surface_->ReadPixels();
    for (const ScreenshotRequest& request : requests_) {
      std::string error;
      if (request.frame == frame && !engine::SavePng(picture, request.file, &error))
        throw std::runtime_error("--screenshot: " + error);
    }
  }

 private:
  bool Wanted(long frame) const {
    return std::any_of(requests_.begin(), requests_.end(), [frame](const ScreenshotRequest& r) { return r.frame == frame; });
  }
  void Open(engine::World& world) {
    engine::GlSurfaceSettings settings;
    settings.videoDriver = "offscreen";
    settings.antiAliasing = antiAliasing_;
    settings.width = world.device().screenWidth;
    settings.height = world.device().screenHeight;
    std::string error;
    surface_ = engine::GlSurface::Create(settings, &error);
    if (!surface_) throw std::runtime_error("--screenshot: cannot draw offscreen: " + error);
    renderer_ = std::make_unique<GameRenderer>(*surface_, world.resources());
  }

  const std::vector<ScreenshotRequest>& requests_;
  engine::AntiAliasing antiAliasing_;
  std::unique_ptr<engine::GlSurface> surface_;
  std::unique_ptr<GameRenderer> renderer_;
};

}  // namespace

HeadlessResult PlayHeadless(const GameOptions& options, const GameContent& content, std::ostream& out) {
  GameSession session(options, content, out);
  engine::World& world = session.world();
  engine::HeadlessRunner runner(world, options.frameTime);
  ScreenshotTaker screenshots(options.screenshots, options.antiAliasing);
  session.Start();
  const auto started = std::chrono::steady_clock::now();
  while (world.time().unscaledTime + 1e-9 < options.seconds) {
    if (options.untilOver && GameSession::IsOver()) break;
    const long frame = world.time().frameCount + 1;
    session.BeforeFrame(options.frameTime);
    screenshots.BeforeStep(world, frame);
    runner.Step();
    screenshots.AfterStep(world, frame);
    session.AfterFrame();
    // A sound device plays in real time, so the frames keep its pace: a sound started in a
    // frame is heard at that frame's time.
    if (session.audible())
      std::this_thread::sleep_until(started + std::chrono::duration<double>(world.time().unscaledTime));
  }
  // The end of a headless run is the app closing: what is kept at quit is kept now.
  world.Quit();
  for (const ScreenshotRequest& request : options.screenshots)
    if (request.frame > world.time().frameCount)
      throw std::runtime_error("--screenshot: frame " + std::to_string(request.frame) + " comes after the last frame (" +
                               std::to_string(world.time().frameCount) + ")");
  return {session.Outcome(), options.dumpPrefs ? session.PrefsDump() : std::string()};
}

int RunHeadlessGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const HeadlessResult result = PlayHeadless(options, LoadGameContent(options), out);
    engine::OrderedJson outcome = result.outcome;
    // Each frame lasted this long, so a trace's frames read as seconds (the ad timeline).
    outcome["frameTime"] = options.frameTime;
    out << engine::JsonText(outcome) << '\n';
    if (options.dumpPrefs) out << result.prefs << '\n';
    return 0;
  } catch (const std::runtime_error& e) {
    err << "trenchcrowd: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace tc
