// The crowd's fight: the running crowd of the arena meets a block of enemies, with every
// component of both sides, the terrain's wall colliders and the physics steps of the real game.
#include <benchmark/benchmark.h>

#include <memory>

#include "crowd_arena.h"
#include "flow/ui_manager.h"
#include "game/templates/coin_template.h"
#include "game/templates/enemy_template.h"
#include "game/templates/game_camera_template.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

// The crowd arena with enemies in rows of twenty just ahead of the crowd, and what dying enemies
// need: the manager that shows the coins, the camera that sees them and the coin icon.
class FightArena {
 public:
  static constexpr int kPerRow = 20;
  static constexpr float kSpacing = 0.5f;
  static constexpr float kStandingY = -0.25f;  // on the arena's trench floor

  FightArena(int soldiers, int enemies) : arena_(soldiers) {
    engine::World& world = arena_.world;
    world.RegisterTemplate(tc::kEnemyTemplate, tc::BuildEnemyTemplate);
    world.RegisterTemplate(tc::kEnemyGroupTemplate, tc::BuildEnemyGroupTemplate);
    world.RegisterTemplate(tc::kCoinTemplate, tc::BuildCoinTemplate);
    world.RegisterTemplate(tc::kGameCameraTemplate, tc::BuildGameCameraTemplate);
    engine::Assembly assembly(world);
    world.CreateObject("UIManager").AddComponent<tc::UIManager>().SetEnabled(false);
    world.Instantiate(tc::kGameCameraTemplate);
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& icon = world.CreateObject("Coin Icon", &canvas);
    icon.SetTag("CoinImg");
    icon.AddComponent<engine::RectTransform>();
    engine::GameObject& group = world.Instantiate(tc::kEnemyGroupTemplate);
    group_ = group.ref();
    const float firstZ = arena_.leaderZ() + 1.5f;
    for (int i = 0; i < enemies; ++i) {
      const int row = i / kPerRow, column = i % kPerRow;
      const glm::vec3 at((static_cast<float>(column) - 0.5f * (kPerRow - 1)) * kSpacing, kStandingY,
                         firstZ + static_cast<float>(row) * kSpacing);
      world.Instantiate(tc::kEnemyTemplate, {.position = at, .parent = &group});
    }
  }

  void Frame() { arena_.Frame(); }
  int soldiersLeft() const { return arena_.soldiersLeft(); }
  int enemiesLeft() const { return group_->transform().childCount(); }

 private:
  CrowdArena arena_;
  engine::ObjectRef group_;
};

// One frame per iteration over the first seconds of the fight, as the crowd closes in, strikes
// and takes strikes. A fresh arena is laid out, untimed, whenever a window of frames is used up.
void BM_CrowdFight(benchmark::State& state) {
  constexpr int kWarmUpFrames = 10;
  constexpr int kWindowFrames = 180;
  // Dying enemies write a diagnostic line each; the benchmark's output is its table.
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::unique_ptr<FightArena> arena;
  int framesLeft = 0;
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      arena.reset();
      tc::UIManager::ResetStatics();
      arena = std::make_unique<FightArena>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
      for (int frame = 0; frame < kWarmUpFrames; ++frame) arena->Frame();
      framesLeft = kWindowFrames;
      state.ResumeTiming();
    }
    arena->Frame();
    --framesLeft;
  }
  state.counters["soldiersLeft"] = arena->soldiersLeft();
  state.counters["enemiesLeft"] = arena->enemiesLeft();
  engine::SetLogSink({});
}
BENCHMARK(BM_CrowdFight)->Args({100, 10})->Args({1000, 100})->Iterations(720)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
