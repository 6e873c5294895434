#pragma once
#include <string_view>

namespace engine {

// The times a front end accepts from its caller: frame times a run can step, runs that end, and
// time scales the fixed-step loop can follow.
inline constexpr double kShortestFrameTime = 0.001;
inline constexpr double kLongestFrameTime = 1.0;
inline constexpr double kLongestRun = 3600.0;
inline constexpr double kLargestTimeScale = 100.0;

// The value when it is a number from lowest to highest; else throws std::runtime_error
// ("NAME: must be from LOWEST to HIGHEST, found VALUE"), which front ends answer with exit 2.
double CheckedTime(std::string_view name, double value, double lowest, double highest);

}  // namespace engine
