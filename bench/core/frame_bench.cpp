#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace {

// A component with the smallest real per-frame work: it moves its object a little.
class Drifter : public engine::Component {
 public:
  void Update() override { transform().SetLocalPosition(transform().localPosition() + glm::vec3(0, 0, 0.01f)); }
};

// Steps 10,000 components for 1,000 frames; reports the cost of one component step.
void BM_FrameStep10kComponents(benchmark::State& state) {
  constexpr int kComponents = 10000;
  constexpr int kFrames = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < kComponents; ++i) world->CreateObject("o").AddComponent<Drifter>();
    world->Step(1.0f / 60.0f);  // runs the starts
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) world->Step(1.0f / 60.0f);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["ns_per_component_step"] = benchmark::Counter(
      static_cast<double>(kComponents) * kFrames * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep10kComponents)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
