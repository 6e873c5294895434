#pragma once
#include <string>
#include <string_view>

#include "tool_requests.h"

namespace tctool {

// Largest stroke the tool digs, in cells along its longer axis: a longer one would stamp a blob on
// every cell for minutes.
inline constexpr float kMaxStrokeCells = 100000.0f;
// Largest dig radius, in cells.
inline constexpr std::int32_t kMaxRadius = 1024;
// Most grids a layout may hold.
inline constexpr std::int64_t kMaxLayoutGrids = 10000;

// "PX,PZ,HX,HZ,R" for a grid of the given scale; throws std::invalid_argument saying what is wrong.
DigStroke ParseDigStroke(std::string_view text, float scale);
// "HX,HZ"; throws std::invalid_argument saying what is wrong.
glm::vec3 ParseHitPoint(std::string_view text);

}  // namespace tctool
