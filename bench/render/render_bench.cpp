#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "crowd/enemy.h"
#include "crowd/soldier.h"
#include "game/game_renderer.h"
#include "game/render/level_scene.h"
#include "platform/render/gl_surface.h"
#include "platform/render/png_file.h"

namespace {

// One frame of the game as it plays level 2 (two gates, two enemy groups, the castle and the
// tower, the screen's UI over them) with its solution dug and the crowd grown to the given size,
// 30 enemies in all, drawn offscreen at the game's window size and finished on the GPU.
// "draw_calls" is what the renderer issued for it.
void BM_DrawLevelFrame(benchmark::State& state) {
  engine::GlSurfaceSettings settings;
  settings.videoDriver = "offscreen";
  std::string error;
  auto surface = engine::GlSurface::Create(settings, &error);
  if (!surface) {
    state.SkipWithError(error.c_str());
    return;
  }
  tctest::LevelScene scene(1, {540, 960});
  scene.DigSolution();
  const auto soldiers = static_cast<int>(scene.world().FindObjectsOfType<tc::Soldier>().size());
  const auto enemies = static_cast<int>(scene.world().FindObjectsOfType<tc::Enemy>().size());
  scene.AddSoldiers(static_cast<int>(state.range(0)) - soldiers);
  scene.AddEnemies(30 - enemies, 8.0f);
  scene.Step(30);
  scene.Play();
  scene.Step(2);
  tc::GameRenderer game(*surface, scene.world().resources());
  engine::SceneRenderer& renderer = game.scene();
  for (auto _ : state) {
    renderer.Draw(scene.world());
    glFinish();
  }
  state.counters["draw_calls"] = renderer.drawCalls();
  state.counters["soldiers"] = static_cast<double>(scene.world().FindObjectsOfType<tc::Soldier>().size());
  // Writes the frame for a person to look at when asked to.
  if (const char* path = std::getenv("TC_BENCH_FRAME_PNG")) engine::SavePng(surface->ReadPixels(), path);
}
BENCHMARK(BM_DrawLevelFrame)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
