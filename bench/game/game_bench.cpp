#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "game/headless/headless_game.h"
#include "game/level_file.h"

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
BENCHMARK(BM_PlayLevelWithSolution)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
