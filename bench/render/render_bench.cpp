#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "crowd/enemy.h"
#include "crowd/soldier.h"
#include "game/game_renderer.h"
#include "game/render/level_scene.h"
#include "platform/core/usable_cpus.h"
#include "platform/render/edge_smoothing_pass.h"
#include "platform/render/gl_surface.h"
#include "platform/render/png_file.h"
#include "platform/render/shader_program.h"
#include "platform/render/smoothing_frames.h"

namespace {

constexpr glm::ivec2 kFrameSize{540, 960};

// An offscreen surface smoothing edges as a window on this machine would (TC_BENCH_AA=msaa,
// post or off chooses another way).
std::unique_ptr<engine::GlSurface> OpenSurface(benchmark::State& state) {
  engine::GlSurfaceSettings settings;
  settings.videoDriver = "offscreen";
  if (const char* asked = std::getenv("TC_BENCH_AA"))
    settings.antiAliasing = engine::ParseAntiAliasing(asked).value_or(engine::AntiAliasing::Auto);
  std::string error;
  auto surface = engine::GlSurface::Create(settings, &error);
  if (!surface) state.SkipWithError(error.c_str());
  return surface;
}

// Level 2 (two gates, two enemy groups, the castle and the tower, the screen's UI over them) with
// its solution dug and the crowd grown to the given size, 30 enemies in all.
std::unique_ptr<tctest::LevelScene> LevelWithCrowd(int crowd) {
  auto scene = std::make_unique<tctest::LevelScene>(1, kFrameSize);
  scene->DigSolution();
  const auto soldiers = static_cast<int>(scene->world().FindObjectsOfType<tc::Soldier>().size());
  const auto enemies = static_cast<int>(scene->world().FindObjectsOfType<tc::Enemy>().size());
  scene->AddSoldiers(crowd - soldiers);
  scene->AddEnemies(30 - enemies, 8.0f);
  scene->Step(30);
  scene->Play();
  scene->Step(2);
  return scene;
}

// Triangles the scene's batches drew (the UI and labels left out).
long SceneTriangles(const engine::SceneFrame& frame) {
  long triangles = 0;
  for (const engine::DrawBatch& batch : frame.batches)
    triangles += static_cast<long>(frame.meshes[batch.mesh]->triangles.size() / 3) * batch.count;
  return triangles;
}

// One frame of the game at the level above, drawn offscreen at the game's window size and
// finished on the GPU. "draw_calls" is what the renderer issued for it, "triangles" what its
// scene drew.
void BM_DrawLevelFrame(benchmark::State& state) {
  auto surface = OpenSurface(state);
  if (!surface) return;
  const auto scene = LevelWithCrowd(static_cast<int>(state.range(0)));
  tc::GameRenderer game(*surface, scene->world().resources());
  engine::SceneRenderer& renderer = game.scene();
  for (auto _ : state) {
    renderer.Draw(scene->world());
    glFinish();
  }
  state.counters["draw_calls"] = renderer.drawCalls();
  state.counters["triangles"] = static_cast<double>(SceneTriangles(renderer.lastFrame()));
  state.counters["soldiers"] = static_cast<double>(scene->world().FindObjectsOfType<tc::Soldier>().size());
  // Writes the frame for a person to look at when asked to.
  if (const char* path = std::getenv("TC_BENCH_FRAME_PNG")) engine::SavePng(surface->ReadPixels(), path);
}
BENCHMARK(BM_DrawLevelFrame)->Arg(300)->Unit(benchmark::kMillisecond);

// The edge-smoothing pass alone, laid out as the window's would be, over the scene of the level frame above (drawn once without
// anti-aliasing or UI), into a plain frame buffer of its size.
void BM_SmoothLevelFrame(benchmark::State& state) {
  engine::GlSurfaceSettings settings;
  settings.videoDriver = "offscreen";
  settings.antiAliasing = engine::AntiAliasing::Off;
  std::string error;
  auto surface = engine::GlSurface::Create(settings, &error);
  if (!surface) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Texture picture;
  {
    const auto scene = LevelWithCrowd(static_cast<int>(state.range(0)));
    tc::GameRenderer game(*surface, scene->world().resources());
    game.scene().uiSource = nullptr;
    game.scene().Draw(scene->world());
    picture = surface->ReadPixels();
  }
  auto pass = engine::EdgeSmoothingPass::Build(
      surface->api(), engine::ChooseEdgeSmoothingLayout(engine::UsableCpus()), &error);
  if (!pass) {
    state.SkipWithError(error.c_str());
    return;
  }
  const tctest::SmoothingFrames frames(picture.rgba.data(), {picture.width, picture.height});
  for (auto _ : state) {
    pass->Draw(frames.frameBuffer, frames.frame, frames.target, {picture.width, picture.height});
    glFinish();
  }
}
BENCHMARK(BM_SmoothLevelFrame)->Arg(300)->Unit(benchmark::kMillisecond);

// The floor under BM_DrawLevelFrame: as many triangles as its scene draws, in one call with a
// constant colour, depth on, on the same kind of surface (so with the same edge smoothing), as a
// grid that covers the frame once.
void BM_DrawFloorFrame(benchmark::State& state) {
  auto surface = OpenSurface(state);
  if (!surface) return;
  long triangles = 0;
  {
    const auto scene = LevelWithCrowd(static_cast<int>(state.range(0)));
    tc::GameRenderer game(*surface, scene->world().resources());
    game.scene().Draw(scene->world());
    triangles = SceneTriangles(game.scene().lastFrame());
  }
  // Cells of two triangles, about square on the screen.
  const int cells = static_cast<int>(triangles / 2);
  const int columns = std::max(1, static_cast<int>(std::sqrt(cells * static_cast<double>(kFrameSize.x) / kFrameSize.y)));
  const int rows = std::max(1, cells / columns);
  std::vector<float> vertices;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const float x0 = -1.0f + 2.0f * x / columns, x1 = -1.0f + 2.0f * (x + 1) / columns;
      const float y0 = -1.0f + 2.0f * y / rows, y1 = -1.0f + 2.0f * (y + 1) / rows;
      vertices.insert(vertices.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
  std::string error;
  auto program = engine::ShaderProgram::Build(
      surface->api(), "floor", "layout(location = 0) in vec2 aPosition;\nvoid main() { gl_Position = vec4(aPosition, 0.5, 1.0); }\n",
      "out vec4 fragColor;\nvoid main() { fragColor = vec4(0.8, 0.5, 0.3, 1.0); }\n", &error);
  if (!program) {
    state.SkipWithError(error.c_str());
    return;
  }
  GLuint vertexArray = 0, buffer = 0;
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &buffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  for (auto _ : state) {
    surface->BeginFrame(kFrameSize);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    program->Use();
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 2));
    surface->EndScene();
    surface->EndFrame();
    glFinish();
  }
  glDeleteBuffers(1, &buffer);
  glDeleteVertexArrays(1, &vertexArray);
  state.counters["triangles"] = static_cast<double>(vertices.size() / 6);
}
BENCHMARK(BM_DrawFloorFrame)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
