/*
 * Passes every batch of runs on to the console report and keeps one time per benchmark function.
 * PrintSpeedups reads those times afterwards, so it has to be called once the benchmarks have run.
 */
#include "speedup_reporter.h"

#include <cstdio>

namespace tcbench {

void SpeedupReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    const std::string& name = run.run_name.function_name;
    // A median, once there is one, wins over the single runs.
    if (!median && nanoseconds_.count(name) && run.repetitions > 1) continue;
    // Times are stored in nanoseconds whatever unit a benchmark reports in: 250 us becomes 250 *
    // 1e9 / 1e6 = 250000.
    nanoseconds_[name] = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
}

void SpeedupReporter::PrintSpeedups() const {
  static const std::string kReference = "BM_Reference_";
  std::printf("\n%-28s %14s %14s %9s\n", "speed-up over the transcription", "fast", "reference", "speed-up");
  for (const auto& [name, fast] : nanoseconds_) {
    if (name.rfind(kReference, 0) == 0) continue;
    // Dropping "BM_" turns BM_DrawCircle into BM_Reference_DrawCircle; a benchmark without such a
    // twin gets no row.
    const auto reference = nanoseconds_.find(kReference + name.substr(3));
    if (reference == nanoseconds_.end()) continue;
    std::printf("%-28s %11.2f us %11.2f us %8.1fx\n", name.c_str(), fast / 1e3, reference->second / 1e3,
                reference->second / fast);
  }
}

}  // namespace tcbench
