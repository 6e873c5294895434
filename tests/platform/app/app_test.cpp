#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/app.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/gl_test_surface.h"

namespace {

// Notes the app hooks it receives.
class AppHooks : public engine::Component {
 public:
  std::vector<std::string>* journal = nullptr;

 protected:
  void OnApplicationPause(bool paused) override {
    journal->push_back((paused ? "pause@" : "resume@") + std::to_string(world().time().frameCount));
  }
  void OnApplicationQuit() override { journal->push_back("quit"); }
};

SDL_Event WindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

// An app on SDL's offscreen driver (no display), with a store in a file. The folder is this
// process's own: each test runs in a process of its own, side by side with the others.
struct OffscreenApp : testing::Test {
  std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("app_test_" + std::to_string(getpid()));
  std::filesystem::path store = folder / "prefs.json";
  std::vector<std::string> journal;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::App> app;

  void SetUp() override {
    tctest::PrepareOffscreenDrawing();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    world = std::make_unique<engine::World>(
        engine::World::Settings{.preferences = std::make_shared<engine::Preferences>(store)});
    world->CreateObject("hooks").AddComponent<AppHooks>().journal = &journal;
    engine::AppSettings settings;
    settings.videoDriver = "offscreen";
    settings.screenshotFolder = folder;
    std::string error;
    app = engine::App::Open(*world, settings, &error);
    ASSERT_TRUE(app) << error;
  }
  void TearDown() override {
    app.reset();
    world.reset();
    std::filesystem::remove_all(folder);
  }
  // Runs the app, pushing events before the given frames step (frames count from 1); the app
  // takes them in at the start of the frame after.
  void Run(const std::map<long, std::vector<SDL_Event>>& script) {
    app->Run([&](float) {
      const auto due = script.find(world->time().frameCount + 1);
      if (due == script.end()) return;
      for (SDL_Event e : due->second) SDL_PushEvent(&e);
    });
  }
};

TEST_F(OffscreenApp, TheScreenSizeIsTheWindowsAndTheBackKeyClosesAfterItsFrameFlushingTheStore) {
  EXPECT_EQ(world->device().screenWidth, 540);
  EXPECT_EQ(world->device().screenHeight, 960);
  world->prefs().SetInt("LEVEL", 3);
  Run({{3, {KeyDown(SDLK_ESCAPE)}}});
  // The key is read in the frame after the one whose events carried it.
  EXPECT_EQ(world->time().frameCount, 4);
  EXPECT_TRUE(world->time().unscaledDeltaTime > 0.0f);
  EXPECT_EQ(journal, std::vector<std::string>{"quit"});
  EXPECT_EQ(engine::Preferences(store).GetInt("LEVEL"), 3);
}

TEST_F(OffscreenApp, LosingFocusPausesTheWorldUntilItComesBackAndClosingQuits) {
  std::thread outside;
  app->Run([&](float) {
    const long next = world->time().frameCount + 1;
    if (next == 2) {
      SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      SDL_PushEvent(&lost);
      SDL_PushEvent(&gained);  // the same batch: cancels out
    }
    if (next == 3) {
      SDL_Event minimised = WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
      SDL_PushEvent(&minimised);
      // No frames run while minimised: the window is brought back from outside.
      outside = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event restored = WindowEvent(SDL_WINDOWEVENT_RESTORED);
        SDL_PushEvent(&restored);
      });
    }
    if (next == 5) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  outside.join();
  EXPECT_EQ(journal, (std::vector<std::string>{"pause@3", "resume@3", "quit"}));
  EXPECT_EQ(world->time().frameCount, 5);
  // The time away is not a frame.
  EXPECT_LT(app->pacer().slowestFrameSeconds(), 0.25);
}

TEST_F(OffscreenApp, AResizedWindowHandsItsSizeToTheDeviceAndF12WritesTheFrame) {
  engine::SceneRenderer renderer(app->surface());
  world->SetRenderer(&renderer);
  app->surface().Resize(360, 640);
  SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  Run({{2, {resized, KeyDown(SDLK_F12)}}, {3, {KeyDown(SDLK_BACKSPACE)}}});
  EXPECT_EQ(world->device().screenWidth, 360);
  EXPECT_EQ(world->device().screenHeight, 640);
  const std::optional<engine::Texture> shot = engine::LoadPng((folder / "trenchcrowd-3.png").string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 360);
  EXPECT_EQ(shot->height, 640);
  world->SetRenderer(nullptr);
}

TEST(App, ARunOfSecondsEndsByItselfAndReportsItsSlowestFrame) {
  tctest::PrepareOffscreenDrawing();
  engine::World world;
  engine::AppSettings settings;
  settings.videoDriver = "offscreen";
  settings.seconds = 0.1;
  auto app = engine::App::Open(world, settings);
  ASSERT_TRUE(app);
  app->Run();
  EXPECT_GE(world.time().unscaledTime, 0.1);
  EXPECT_GT(app->pacer().frames(), 1);
  EXPECT_GT(app->pacer().slowestFrameSeconds(), 0.0);
}

// A timed run ends on time though the window lost focus and never got it back: paused, the world
// counts no time, the run's real seconds go on.
TEST_F(OffscreenApp, ARunOfSecondsEndsWhilePaused) {
  app.reset();
  engine::AppSettings settings;
  settings.videoDriver = "offscreen";
  settings.seconds = 0.3;
  app = engine::App::Open(*world, settings);
  ASSERT_TRUE(app);
  // Should the run not end by itself, focus comes back after a while, and the test fails.
  std::atomic<bool> ended = false;
  std::thread outside([&] {
    for (int i = 0; i < 100 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    if (!ended) SDL_PushEvent(&gained);
  });
  Run({{2, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}}});
  ended = true;
  outside.join();
  EXPECT_EQ(journal, (std::vector<std::string>{"pause@2", "quit"}));
  EXPECT_EQ(world->time().frameCount, 2);
}

// An app with nothing under way draws no frames: it waits for the next event, and the time it
// waited still counts towards a run of seconds.
TEST_F(OffscreenApp, AnIdleAppWaitsForTheNextEventInsteadOfDrawingAndEndsOnTimeWhileWaiting) {
  app.reset();
  engine::AppSettings settings;
  settings.videoDriver = "offscreen";
  settings.seconds = 0.6;
  app = engine::App::Open(*world, settings);
  ASSERT_TRUE(app);
  std::thread outside([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    SDL_Event key = KeyDown(SDLK_a);
    SDL_PushEvent(&key);
  });
  bool keySeen = false;
  app->Run({.afterFrame = [&] { keySeen = keySeen || world->input().KeyWentDown(engine::Key::A); },
            .idle = [] { return true; }});
  outside.join();
  EXPECT_TRUE(keySeen);
  // The first frame, one for the key and at most one for what SDL says as the window opens, where
  // a paced app would have drawn 36.
  EXPECT_LE(world->time().frameCount, 3);
  EXPECT_EQ(journal, std::vector<std::string>{"quit"});
}

// SIGINT and SIGTERM end the run as closing the window does (hooks, store), but without asking:
// a close the program holds back does not hold back a signal, nor does a wait for input.
class StopSignal : public OffscreenApp, public testing::WithParamInterface<int> {};

TEST_P(StopSignal, EndsTheRunAtOnceWhereAClosedWindowIsHeldOpen) {
  world->prefs().SetInt("LEVEL", 3);
  int closesAsked = 0;
  std::thread outside;
  app->Run({.afterFrame =
                [&] {
                  if (world->time().frameCount != 1) return;
                  SDL_Event closed = WindowEvent(SDL_WINDOWEVENT_CLOSE);
                  SDL_PushEvent(&closed);
                },
            .closeAsked =
                [&] {
                  ++closesAsked;
                  outside = std::thread([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    kill(getpid(), GetParam());
                  });
                  return false;
                },
            .idle = [&] { return world->time().frameCount >= 2; }});
  outside.join();
  EXPECT_EQ(closesAsked, 1);
  EXPECT_EQ(world->time().frameCount, 2) << "held open for one frame, then waiting until the signal";
  EXPECT_EQ(journal, std::vector<std::string>{"quit"});
  EXPECT_EQ(engine::Preferences(store).GetInt("LEVEL"), 3);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& signal) { return signal.param == SIGINT ? "SIGINT" : "SIGTERM"; });

// The refusal goes to the caller, who shows it; the log does not repeat it.
TEST(App, WithoutADisplayTheWindowDoesNotOpenOnSdlsSilentOffscreenFallback) {
  tctest::PrepareOffscreenDrawing();
  const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  engine::World world;
  std::string error;
  const engine::LogCapture log;
  EXPECT_FALSE(engine::App::Open(world, engine::AppSettings{}, &error));
  EXPECT_NE(error.find("no display to open a window on"), std::string::npos) << error;
  EXPECT_FALSE(log.Contains("no display"));
  // Asked before a game starts anything else, the same answer.
  EXPECT_EQ(engine::DisplayCheck({}).problem(), error);
  EXPECT_EQ(engine::DisplayCheck({.videoDriver = "offscreen"}).problem(), std::nullopt);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

// The window opened during the check finds SDL's video started; it stops with the last of them.
TEST(App, TheDisplayCheckKeepsVideoStartedWhileItLives) {
  tctest::PrepareOffscreenDrawing();
  engine::World world;
  engine::AppSettings settings;
  settings.videoDriver = "offscreen";
  {
    const engine::DisplayCheck check(settings);
    ASSERT_EQ(check.problem(), std::nullopt);
    std::string error;
    std::unique_ptr<engine::App> app = engine::App::Open(world, settings, &error);
    ASSERT_TRUE(app) << error;
    app.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

glm::ivec2 WindowSize(engine::App& app) {
  glm::ivec2 size;
  SDL_GetWindowSize(SDL_GetWindowFromID(app.surface().windowId()), &size.x, &size.y);
  return size;
}

// The window opens where and as large as it was when it last closed, fullscreen too; a size asked
// for wins over the kept one. F11 goes fullscreen and back.
TEST_F(OffscreenApp, TheWindowKeepsItsPlaceSizeAndFullscreenFromOneRunToTheNext) {
  const std::filesystem::path kept = folder / "window.json";
  const auto reopen = [&](bool sizeAskedFor) {
    app.reset();
    world.reset();
    world = std::make_unique<engine::World>();
    engine::AppSettings settings;
    settings.videoDriver = "offscreen";
    settings.geometryFile = kept;
    settings.sizeAskedFor = sizeAskedFor;
    settings.iconFile = std::filesystem::path(TC_ASSETS_DIR) / "ui/app_icon.png";
    app = engine::App::Open(*world, settings);
  };
  const auto window = [&] { return SDL_GetWindowFromID(app->surface().windowId()); };
  const auto fullscreen = [&] { return (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN) != 0; };

  reopen(false);
  ASSERT_TRUE(app);
  app->surface().Resize(360, 640);
  SDL_SetWindowPosition(window(), 40, 50);
  Run({{2, {KeyDown(SDLK_ESCAPE)}}});
  std::optional<engine::WindowGeometry> geometry = engine::WindowGeometry::Load(kept);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->position, glm::ivec2(40, 50));
  EXPECT_EQ(geometry->size, glm::ivec2(360, 640));
  EXPECT_FALSE(geometry->fullscreen);

  reopen(false);
  ASSERT_TRUE(app);
  EXPECT_EQ(WindowSize(*app), glm::ivec2(360, 640));
  EXPECT_EQ(world->device().screenWidth, 360);
  glm::ivec2 position;
  SDL_GetWindowPosition(window(), &position.x, &position.y);
  EXPECT_EQ(position, glm::ivec2(40, 50));
  Run({{2, {KeyDown(SDLK_F11)}}, {3, {KeyDown(SDLK_ESCAPE)}}});
  geometry = engine::WindowGeometry::Load(kept);
  ASSERT_TRUE(geometry);
  EXPECT_TRUE(geometry->fullscreen);
  EXPECT_EQ(geometry->size, glm::ivec2(360, 640)) << "the windowed size is kept, not the screen's";

  reopen(true);
  ASSERT_TRUE(app);
  EXPECT_TRUE(fullscreen());
  Run({{2, {KeyDown(SDLK_F11)}}, {3, {KeyDown(SDLK_ESCAPE)}}});
  EXPECT_FALSE(fullscreen());
  EXPECT_EQ(WindowSize(*app), glm::ivec2(540, 960));
}

TEST(WindowGeometry, AKeptGeometryThatMakesNoSenseIsLeftAsideWithAWarning) {
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) / ("window_" + std::to_string(getpid()) + ".json");
  for (const char* text : {R"({"x": 1, "y": 2})", R"({"x": 1, "y": 2, "width": 0, "height": 5, "fullscreen": false})",
                           "not json"}) {
    std::ofstream(file) << text;
    const engine::LogCapture log;
    EXPECT_FALSE(engine::WindowGeometry::Load(file)) << text;
    EXPECT_TRUE(log.Contains("the window's last geometry is not used")) << text;
  }
  std::filesystem::remove(file);
  EXPECT_FALSE(engine::WindowGeometry::Load(file)) << "no file, no geometry";
}

}  // namespace
