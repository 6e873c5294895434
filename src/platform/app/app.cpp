#include "platform/app/app.h"

#include <chrono>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/app/sdl_events.h"
#include "platform/app/stop_signals.h"
#include "platform/core/log.h"
#include "platform/render/png_file.h"

namespace engine {

// Defined here because app.h only declares it. The flag carries a screenshot request from
// HandleEvents to the point in Run after the frame is presented.
struct App::Events {
  SdlEventTranslator translator;
  bool screenshotRequested = false;
};

namespace {

// Taken while the program's statics are made, before main: the start the first frame is timed from.
const auto programStarted = std::chrono::steady_clock::now();

bool AskedForOffscreen(const AppSettings& settings) {
  const char* fromEnvironment = std::getenv("SDL_VIDEODRIVER");
  return settings.videoDriver == "offscreen" || (fromEnvironment && std::string(fromEnvironment) == "offscreen");
}

constexpr const char* kNoDisplay =
    "video: no display to open a window on (SDL fell back to its offscreen driver): set DISPLAY, or run under "
    "xvfb-run, or play with --headless";

SDL_Window* WindowOf(const GlSurface& surface) { return SDL_GetWindowFromID(surface.windowId()); }

// A missing or broken icon costs a warning, never the window.
void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
  std::string error;
  std::optional<Texture> picture = LoadPng(file.string(), &error);
  if (!picture) {
    LogWarning("window icon: " + error);
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(picture->rgba.data(), picture->width, picture->height, 32,
                                                         picture->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    LogWarning(std::string("window icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Whether a window there would show on one of the displays (a kept place may be on a screen
// that is gone).
bool OnADisplay(glm::ivec2 position, glm::ivec2 size) {
  const SDL_Rect window{position.x, position.y, size.x, size.y};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&window, &bounds)) return true;
  }
  return false;
}

bool IsFullscreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

// Before SDL starts: the app takes the stop signals itself, and a closed window is only a close
// request (SDL would add a quit request too, which nothing could hold).
void PrepareSdl() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  StopSignals::Watch();
}

}  // namespace

DisplayCheck::DisplayCheck(const AppSettings& settings) {
  PrepareSdl();
  if (!settings.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, settings.videoDriver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    problem_ = std::string("video: ") + SDL_GetError();
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string(driver) == "offscreen" && !AskedForOffscreen(settings)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    problem_ = kNoDisplay;
    return;
  }
  videoStarted_ = true;
}

DisplayCheck::~DisplayCheck() {
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<App> App::Open(World& world, const AppSettings& settings, std::string* error) {
  PrepareSdl();
  GlSurfaceSettings surfaceSettings;
  surfaceSettings.title = settings.title;
  surfaceSettings.width = settings.size.x;
  surfaceSettings.height = settings.size.y;
  surfaceSettings.visible = true;
  surfaceSettings.videoDriver = settings.videoDriver;
  surfaceSettings.antiAliasing = settings.antiAliasing;
  std::unique_ptr<GlSurface> surface = GlSurface::Create(surfaceSettings, error);
  if (!surface) return nullptr;
  if (surface->videoDriver() == "offscreen" && !AskedForOffscreen(settings)) {
    if (error) *error = kNoDisplay;
    else LogError(kNoDisplay);
    return nullptr;
  }
  SDL_Window* window = WindowOf(*surface);
  if (!settings.iconFile.empty()) SetIcon(window, settings.iconFile);
  const std::optional<WindowGeometry> kept =
      settings.geometryFile.empty() ? std::nullopt : WindowGeometry::Load(settings.geometryFile);
  if (kept) {
    if (!settings.sizeAskedFor) surface->Resize(kept->size.x, kept->size.y);
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    if (OnADisplay(kept->position, size)) SDL_SetWindowPosition(window, kept->position.x, kept->position.y);
  }
  std::unique_ptr<App> app(new App(world, settings, std::move(surface)));
  app->windowed_ = app->Geometry();
  if (kept && kept->fullscreen) app->ToggleFullscreen();
  return app;
}

App::App(World& world, const AppSettings& settings, std::unique_ptr<GlSurface> surface)
    : world_(world), settings_(settings), surface_(std::move(surface)), events_(std::make_unique<Events>()) {
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  FollowDrawableSize();
  world_.device().openLink = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) LogError("cannot open " + url + ": " + SDL_GetError());
  };
}

App::~App() {
  world_.device().openLink = {};
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void App::FollowDrawableSize() {
  surface_->LimitPixelRatio();
  const glm::ivec2 drawable = surface_->drawableSize();
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(surface_->windowId()), &windowWidth, &windowHeight);
  events_->translator.SetSizes({windowWidth, windowHeight}, drawable);
  world_.device().screenWidth = drawable.x;
  world_.device().screenHeight = drawable.y;
}

bool App::HandleEvents() {
  WindowRequests requests;
  SDL_Event event;
  while (SDL_PollEvent(&event)) events_->translator.Translate(event, world_.input(), requests);
  if (requests.toggleFullscreen) ToggleFullscreen();
  if (requests.resized) FollowDrawableSize();
  if (requests.pause && *requests.pause != paused_) {
    paused_ = *requests.pause;
    world_.Pause(paused_);
    if (paused_) BeginAway();
    else EndAway();
  }
  events_->screenshotRequested = events_->screenshotRequested || requests.screenshot;
  if (requests.quit || StopSignals::Requested()) return false;
  // Going on unless the window's close was pressed and nothing holds it open.
  return !requests.close || (hooks_.closeAsked && !hooks_.closeAsked());
}

double App::AwaySeconds() const {
  if (!awaySince_) return awayBefore_;
  return awayBefore_ + std::chrono::duration<double>(FramePacer::Clock::now() - *awaySince_).count();
}

void App::EndAway() {
  awayBefore_ = AwaySeconds();
  awaySince_.reset();
  pacer_.Restart();  // the time away is not a frame
}

// The frames' real durations plus the time away: the world's clock stands still meanwhile.
bool App::TimeIsUp() const {
  return settings_.seconds > 0.0 && world_.time().unscaledTime + AwaySeconds() + 1e-9 >= settings_.seconds;
}

bool App::BackKeyWentDown() const {
  const Input& input = world_.input();
  return input.KeyWentDown(Key::Escape) || input.KeyWentDown(Key::Backspace);
}

bool App::Frame() {
  if (!HandleEvents()) return false;
  if (paused_) return !TimeIsUp();
  const int frameRate = world_.time().targetFrameRate;
  const auto frameSeconds = static_cast<float>(pacer_.BeginFrame(frameRate));
  if (hooks_.beforeFrame) hooks_.beforeFrame(frameSeconds);
  const std::uint64_t scenesLoaded = world_.scenesLoaded();
  world_.Step(frameSeconds);  // the world's renderer draws the frame
  if (world_.scenesLoaded() != scenesLoaded) pacer_.LoadedScene();
  if (hooks_.afterFrame) hooks_.afterFrame();
  surface_->Present();
  if (pacer_.frames() == 1)
    Log("app: first frame shown after " +
        std::to_string(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - programStarted).count()) +
        " ms");
  if (events_->screenshotRequested) {
    events_->screenshotRequested = false;
    SaveScreenshot();
  }
  if (FrameRenderer* renderer = world_.renderer()) renderer->FrameShown();
  // The back key has reached the native layer's quit request during the step; nothing on the
  // desktop answers it, so the app closes itself.
  return !(closeRequested_ || (settings_.backKeyCloses && BackKeyWentDown()) || TimeIsUp());
}

void App::ToggleFullscreen() {
  SDL_Window* window = WindowOf(*surface_);
  const bool fullscreen = IsFullscreen(window);
  if (!fullscreen) windowed_ = Geometry();
  // The desktop's own resolution: the screens letterbox to any shape, and nothing flickers.
  if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    LogWarning(std::string("fullscreen: ") + SDL_GetError());
  // Back from fullscreen, the window takes its old place and size again, whether or not the
  // window system remembers them.
  if (fullscreen) {
    surface_->Resize(windowed_.size.x, windowed_.size.y);
    SDL_SetWindowPosition(window, windowed_.position.x, windowed_.position.y);
  }
  FollowDrawableSize();
}

WindowGeometry App::Geometry() const {
  SDL_Window* window = WindowOf(*surface_);
  if (IsFullscreen(window)) {
    WindowGeometry geometry = windowed_;
    geometry.fullscreen = true;
    return geometry;
  }
  WindowGeometry geometry;
  SDL_GetWindowPosition(window, &geometry.position.x, &geometry.position.y);
  SDL_GetWindowSize(window, &geometry.size.x, &geometry.size.y);
  return geometry;
}

void App::Close() {
  if (!settings_.geometryFile.empty()) Geometry().Save(settings_.geometryFile);
  world_.Quit();
  // Moved out first: the hook may destroy this app.
  const std::function<void()> closed = std::move(hooks_.closed);
  hooks_ = {};
  if (closed) closed();
}

#ifdef __EMSCRIPTEN__
void App::Run(FrameHooks hooks) {
  hooks_ = std::move(hooks);
  // A hidden page gets no frames, so the pause its window event asks for is taken at once.
  emscripten_set_visibilitychange_callback(this, false, [](int, const EmscriptenVisibilityChangeEvent*, void* self) {
    static_cast<App*>(self)->HandleEvents();
    return EM_FALSE;
  });
  emscripten_set_main_loop_arg(
      [](void* self) {
        App& app = *static_cast<App*>(self);
        if (app.Frame()) return;
        emscripten_cancel_main_loop();
        emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
        app.Close();
      },
      this, 0, false);
}
#else
// How long a paused or idle app waits for an event before it looks again (at the time, and at
// whether a stop signal came while SDL kept waiting).
constexpr int kWaitMilliseconds = 100;

void App::WaitForInput() {
  BeginAway();
  while (!SDL_WaitEventTimeout(nullptr, kWaitMilliseconds) && !StopSignals::Requested() && !TimeIsUp()) {
  }
  EndAway();
}

void App::Run(FrameHooks hooks) {
  hooks_ = std::move(hooks);
  try {
    while (Frame()) {
      if (paused_) SDL_WaitEventTimeout(nullptr, kWaitMilliseconds);
      else if (hooks_.idle && hooks_.idle()) WaitForInput();
      else pacer_.EndFrame();
    }
  } catch (...) {
    hooks_ = {};  // they may own what they use, this app among it
    throw;
  }
  Close();
}
#endif

std::filesystem::path App::SaveScreenshot() {
  const std::filesystem::path path =
      settings_.screenshotFolder / ("trenchcrowd-" + std::to_string(world_.time().frameCount) + ".png");
  // A folder that cannot be created is not reported here; the failed write below reports it.
  std::error_code ignored;
  std::filesystem::create_directories(settings_.screenshotFolder, ignored);
  std::string error;
  if (!SavePng(surface_->ReadPixels(), path.string(), &error)) {
    LogError("screenshot: " + error);
    return {};
  }
  Log("screenshot: " + path.string());
  return path;
}

}  // namespace engine
