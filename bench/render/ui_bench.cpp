#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "crowd/soldier.h"
#include "game/game_scene.h"
#include "game/render/level_scene.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_surface.h"
#include "platform/render/gpu_texture_cache.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_pass.h"
#include "platform/ui/ui_painter.h"

namespace {

constexpr glm::ivec2 kScreen{540, 960};

// The UI's share of a frame: the painter filling the draw list from the screens, and the UI pass
// drawing it over what the frame already holds, finished on the GPU. "ui_draw_calls" is what the
// pass issued, "quads" what the list held.
class UiFrame {
 public:
  explicit UiFrame(engine::GlSurface& surface) : surface_(surface), pass_(surface.api()) {}

  void Draw(const engine::World& world) {
    painter_.Paint(world, list_);
    drawCalls_ = pass_.Draw(list_, kScreen, textures_);
    glFinish();
  }
  void Report(benchmark::State& state) const {
    state.counters["ui_draw_calls"] = drawCalls_;
    state.counters["quads"] = static_cast<double>(list_.vertices.size() / 4);
  }

 private:
  engine::GlSurface& surface_;
  engine::UiPainter painter_{std::string(TC_ASSETS_DIR) + "/ui"};
  engine::UiPass pass_;
  engine::GpuTextureCache textures_;
  engine::UiDrawList list_;
  int drawCalls_ = 0;
};

std::unique_ptr<engine::GlSurface> Surface(benchmark::State& state) {
  engine::GlSurfaceSettings settings;
  settings.videoDriver = "offscreen";
  std::string error;
  auto surface = engine::GlSurface::Create(settings, &error);
  if (!surface) state.SkipWithError(error.c_str());
  return surface;
}

// Every element of the menu of a player past the tutorial: the coin counter, the corner buttons,
// the reward box with its countdown, the offers, the play button and the three upgrade widgets.
void BM_DrawMenuFrame(benchmark::State& state) {
  auto surface = Surface(state);
  if (!surface) return;
  tctest::LevelScene scene(0, kScreen);
  scene.world().prefs().SetInt("Step", 4);
  scene.world().prefs().SetInt("COINS", 150);
  scene.world().LoadScene(tc::kGameSceneIndex);
  scene.Step(30);
  UiFrame ui(*surface);
  surface->BeginFrame(kScreen);
  for (auto _ : state) ui.Draw(scene.world());
  surface->EndFrame();
  ui.Report(state);
  if (const char* path = std::getenv("TC_BENCH_FRAME_PNG")) engine::SavePng(surface->ReadPixels(), path);
}
BENCHMARK(BM_DrawMenuFrame)->Unit(benchmark::kMillisecond);

// The game screen (coin counter, level label, progress bar) over a frame of level 2 with its
// solution dug and 300 soldiers; the level is drawn once, the UI over it every iteration.
void BM_DrawGameUiFrame(benchmark::State& state) {
  auto surface = Surface(state);
  if (!surface) return;
  tctest::LevelScene scene(1, kScreen);
  scene.DigSolution();
  scene.Play();
  scene.AddSoldiers(300 - static_cast<int>(scene.world().FindObjectsOfType<tc::Soldier>().size()));
  scene.Step(30);
  engine::SceneRenderer level(*surface);
  level.Draw(scene.world());
  UiFrame ui(*surface);
  surface->BeginFrame(kScreen);
  for (auto _ : state) ui.Draw(scene.world());
  surface->EndFrame();
  ui.Report(state);
}
BENCHMARK(BM_DrawGameUiFrame)->Unit(benchmark::kMillisecond);

// Laying out a 40-character Chinese label whose glyphs are already in the atlas.
void BM_LayOutChineseLabel(benchmark::State& state) {
  engine::FontAtlas font;
  const std::string label = "点击屏幕挖出战壕让士兵冲向城堡穿过倍数门打败敌人收集金币升级攻击生命人数领取宝箱";
  const engine::TextStyle style{.pixelSize = 24, .align = engine::TextAlign::Center, .maxWidth = 500.0f};
  engine::TextLayout layout;
  font.Layout(label, style, layout);
  for (auto _ : state) {
    font.Layout(label, style, layout);
    benchmark::DoNotOptimize(layout.quads.data());
  }
  state.counters["glyphs"] = static_cast<double>(layout.quads.size());
}
BENCHMARK(BM_LayOutChineseLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
