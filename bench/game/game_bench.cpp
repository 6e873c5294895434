#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "crowd/enemy.h"
#include "crowd/soldiers_parent.h"
#include "game/game_session.h"
#include "game/headless/headless_game.h"
#include "game/level_file.h"
#include "platform/core/headless_runner.h"

namespace {

// Plays a shipped level headless with its authored solution for the level's whole time budget;
// "realtime_factor" is how many seconds of play one second of computing gives.
void BM_PlayLevelWithSolution(benchmark::State& state) {
  const auto levels = tc::LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels");
  const auto& level = levels.at(static_cast<size_t>(state.range(0)));
  tc::GameOptions options;
  options.level = static_cast<int>(state.range(0));
  options.seconds = level.solutionSeconds;
  options.solution = true;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (tc::RunHeadlessGame(options, out, err) != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str());
  }
  state.counters["realtime_factor"] = benchmark::Counter(
      static_cast<double>(level.solutionSeconds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayLevelWithSolution)->DenseRange(0, 29, 7)->Unit(benchmark::kMillisecond);

constexpr int kSoldiers = 200;
constexpr int kEnemies = 40;

// The last shipped level at its busiest: a crowd of 200 stands before the castle, in the open
// ground by the tower, and meets a garrison of 40.
tc::LevelDefinition CrowdBeforeTheCastle() {
  const auto levels = tc::LoadLevelFolder(std::filesystem::path(TC_ASSETS_DIR) / "levels");
  tc::LevelDefinition level = levels.back();
  float castleZ = 0.0f;
  for (const tc::LevelObject& object : level.objects)
    if (object.templateName == "Castle") castleZ = object.position.z;
  for (tc::LevelObject& object : level.objects) {
    if (object.templateName == "SoldiersParent") {
      // Eight rows of 25, a body's width apart, from four and a half units before the castle.
      engine::Json soldiers = engine::Json::array();
      for (int i = 0; i < kSoldiers; ++i)
        soldiers.push_back({-3.6f + 0.3f * static_cast<float>(i % 25), 0.0f,
                            castleZ - 4.5f + 0.3f * static_cast<float>(i / 25) - object.position.z});
      object.values["soldiers"] = soldiers;
    } else if (object.templateName == "EnemyGroup") {
      engine::Json enemies = engine::Json::array();
      for (int i = 0; i < kEnemies; ++i)
        enemies.push_back({-2.7f + 0.6f * static_cast<float>(i % 10), 0.0f, 0.4f * static_cast<float>(i / 10)});
      object.values["enemies"] = enemies;
    }
  }
  return level;
}

// One whole frame (the game's logic and its physics steps) while that crowd fights, measured over
// the first half second of the fight; the time reported is per frame.
void BM_FrameOfACrowdOf200Against40(benchmark::State& state) {
  tc::GameOptions options;
  options.ads = "none";
  options.level = 29;  // the garrison as tough as on the last level
  tc::GameContent content = tc::LoadGameContent(options);
  content.levels = {CrowdBeforeTheCastle()};
  constexpr int kFrames = 30;
  int soldiers = 0, enemies = 0;
  for (auto _ : state) {
    std::ostringstream out;
    tc::GameSession session(options, content, out);
    engine::HeadlessRunner runner(session.world(), options.frameTime);
    session.Start();
    runner.RunFrames(1);  // the scene is built
    soldiers = session.world().FindObjectOfType<tc::SoldiersParent>()->transform().childCount();
    enemies = static_cast<int>(session.world().FindObjectsOfType<tc::Enemy>().size());
    runner.RunFrames(1);  // every soldier and enemy has started
    const auto start = std::chrono::steady_clock::now();
    runner.RunFrames(kFrames);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count() / kFrames);
  }
  state.counters["soldiers"] = soldiers;
  state.counters["enemies"] = enemies;
}
BENCHMARK(BM_FrameOfACrowdOf200Against40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
