#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "ad_timeline.h"
#include "ads/ad_asset_loader.h"
#include "ads/mox_init.h"
#include "replay_event.h"
#include "replay_session.h"

namespace {

tc::ReplayOptions OppoOptions(tc::ReplayOptions::Native native) {
  tc::ReplayOptions options;
  options.channel = tc::Channel::OPPO;
  options.assets = TC_ASSETS_DIR;
  options.native = native;
  return options;
}

tc::MOXAdEditor Settings(const tc::ReplayOptions& options) {
  std::string error;
  return *tc::AdAssetLoader(engine::Resources(options.assets)).LoadSettings(error);
}

// `trenchcrowd-ads replay` on the simulated layer of a script that switches the banner on and off
// N times at one moment.
void BM_ReplayBannerFlood(benchmark::State& state) {
  std::string script;
  for (int64_t i = 0; i < state.range(0); ++i)
    script += std::string("{\"at\": 0, \"banner\": \"ban\", \"show\": ") + (i % 2 == 0 ? "true" : "false") + "}\n";
  const std::vector<tc::ReplayEvent> events = tc::ParseReplayScript(script, "flood.jsonl");
  const tc::ReplayOptions options = OppoOptions(tc::ReplayOptions::Native::Sim);
  const tc::MOXAdEditor settings = Settings(options);
  for (auto _ : state) {
    tc::MOXInit::isInit = false;
    std::ostringstream out;
    tc::ReplaySession(options, settings, out).Run(events);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_ReplayBannerFlood)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// `trenchcrowd-ads timeline` of a trace made of the same few lines N times over, as a trace
// pasted together from copies of one session is.
void BM_TimelineOfRepeatedTrace(benchmark::State& state) {
  const std::string copy =
      "{\"frame\": 1, \"event\": \"screen\", \"state\": \"Menu\"}\n"
      "{\"frame\": 30, \"event\": \"ad\", \"key\": \"flo\"}\n"
      "{\"frame\": 60, \"event\": \"banner\", \"key\": \"ban\", \"show\": true}\n"
      "{\"frame\": 90, \"event\": \"screen\", \"state\": \"Game\"}\n"
      "{\"frame\": 120, \"event\": \"ad\", \"key\": \"video\"}\n"
      "{\"frame\": 150, \"event\": \"banner\", \"key\": \"ban\", \"show\": false}\n";
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += copy;
  const tc::GameTrace trace = tc::ParseGameTrace(text, "repeated.jsonl");
  const tc::ReplayOptions options = OppoOptions(tc::ReplayOptions::Native::Sim);
  const tc::MOXAdEditor settings = Settings(options);
  for (auto _ : state) {
    tc::MOXInit::isInit = false;
    std::ostringstream out;
    tc::WriteTimeline(tc::BuildTimeline(options, settings, trace), out);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_TimelineOfRepeatedTrace)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
