// A headless play's trace as the ad timeline reads it; the reader answers with an error naming the
// line, never another exception, and every moment it keeps lies within a run the game can make.
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "fuzz_input.h"
#include "game_trace.h"
#include "platform/core/time_limits.h"

namespace {

bool IsMomentOfARun(double at, double frameTime) {
  return std::isfinite(at) && at >= 0.0 && at <= engine::kLongestRun + frameTime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const tc::GameTrace trace = tc::ParseGameTrace(std::string(fuzz::Text(data, size)), "trace.jsonl");
    if (!(trace.frameTime >= engine::kShortestFrameTime && trace.frameTime <= engine::kLongestFrameTime)) std::abort();
    if (!IsMomentOfARun(trace.seconds, trace.frameTime)) std::abort();
    for (const tc::ReplayEvent& request : trace.requests)
      if (!IsMomentOfARun(request.at, trace.frameTime)) std::abort();
    for (const tc::GameTrace::Screen& screen : trace.screens)
      if (!IsMomentOfARun(screen.at, trace.frameTime)) std::abort();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
