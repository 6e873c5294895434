#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace tcbench {

// The console report, plus at the end each benchmark's speed-up over its BM_Reference_ twin
// (medians when repetitions are run).
class SpeedupReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void PrintSpeedups() const;

 private:
  std::map<std::string, double> nanoseconds_;  // per iteration, by benchmark name
};

}  // namespace tcbench
