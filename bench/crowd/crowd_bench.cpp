#include <benchmark/benchmark.h>

#include <algorithm>

#include "crowd_arena.h"

namespace {

double Min(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// Frames of the crowd running down the dug arena: every soldier probes the walls and searches for
// enemies each frame; the physics steps that fall due are included.
void BM_CrowdRun(benchmark::State& state) {
  CrowdArena arena(static_cast<int>(state.range(0)));
  for (int frame = 0; frame < 30; ++frame) arena.Frame();
  for (auto _ : state) arena.Frame();
  state.counters["soldiers"] = arena.soldiersLeft();
  state.counters["leaderZ"] = arena.leaderZ();
  state.counters["lowestY"] = arena.lowestY();
}
BENCHMARK(BM_CrowdRun)->Arg(100)->Arg(1000)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Min)->Unit(benchmark::kMillisecond);

}  // namespace
