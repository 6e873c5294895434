#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ad_timeline.h"
#include "ads/ad_asset_loader.h"
#include "ads/mox_init.h"
#include "game/headless/headless_game.h"
#include "tools/ads/level_session_script.h"

namespace {

constexpr double kSessionSeconds = 3600.0;

// The trace of an hour of headless play on OPPO's placements with simulated ads, made once.
const tc::GameTrace& HourTrace() {
  static const tc::GameTrace trace = [] {
    const int levels = static_cast<int>(kSessionSeconds / tc::testing_support::kSecondsPerLevel);
    const auto script = std::filesystem::temp_directory_path() / ("tc_hour_" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(script) << tc::testing_support::LevelSessionScript(levels);
    tc::GameOptions play;
    play.scriptFile = script.string();
    play.seconds = static_cast<float>(kSessionSeconds);
    play.trace = true;
    play.channel = "OPPO";
    play.ads = "sim";
    std::ostringstream out, err;
    tc::RunHeadlessGame(play, out, err);
    std::filesystem::remove(script);
    return tc::ParseGameTrace(out.str(), "hour");
  }();
  return trace;
}

// `trenchcrowd-ads timeline` on a one-hour session: the kit replays the session's requests on the
// simulated layer and the timeline is written out.
void BM_TimelineOfAnHourSession(benchmark::State& state) {
  const tc::GameTrace& trace = HourTrace();
  tc::ReplayOptions options;
  options.channel = tc::Channel::OPPO;
  options.assets = TC_ASSETS_DIR;
  options.native = tc::ReplayOptions::Native::Sim;
  std::string error;
  const tc::MOXAdEditor settings = *tc::AdAssetLoader(engine::Resources(options.assets)).LoadSettings(error);
  for (auto _ : state) {
    tc::MOXInit::isInit = false;
    std::ostringstream out;
    tc::WriteTimeline(tc::BuildTimeline(options, settings, trace), out);
    benchmark::DoNotOptimize(out.str());
  }
  state.counters["requests"] = static_cast<double>(trace.requests.size());
  state.counters["sessionSeconds"] = trace.seconds;
}
BENCHMARK(BM_TimelineOfAnHourSession)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
