/*
 * Walks from one cell to another in integer steps, appending one cell per step along the longer
 * axis to whatever the list already holds.
 */
#include "terrain/grid_line.h"

#include <cstdint>
#include <cstdlib>

namespace tc {
namespace {

std::int64_t Sign(std::int64_t value) { return (value > 0) - (value < 0); }

}  // namespace

void GetLine(Coord from, Coord to, std::vector<Coord>& line) {
  // 64-bit steps: cells far apart on either side of zero would overflow a 32-bit difference.
  std::int64_t x = from.tileX;
  std::int64_t y = from.tileY;
  const std::int64_t dx = std::int64_t{to.tileX} - x;
  const std::int64_t dy = std::int64_t{to.tileY} - y;
  bool inverted = false;
  std::int64_t step = Sign(dx);
  std::int64_t gradientStep = Sign(dy);
  std::int64_t longest = std::llabs(dx);
  std::int64_t shortest = std::llabs(dy);
  if (longest < shortest) {
    inverted = true;
    longest = std::llabs(dy);
    shortest = std::llabs(dx);
    step = Sign(dy);
    gradientStep = Sign(dx);
  }
  // Starting at half makes the sideways steps fall mid-run: (0,0) to (4,2) gives (0,0), (1,1),
  // (2,1), (3,2).
  std::int64_t accumulation = longest / 2;
  // The end cell is never appended, so equal ends add nothing.
  for (std::int64_t i = 0; i < longest; ++i) {
    line.emplace_back(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    if (inverted)
      y += step;
    else
      x += step;
    accumulation += shortest;
    if (accumulation >= longest) {
      if (inverted)
        x += gradientStep;
      else
        y += gradientStep;
      // Keeps the remainder; shortest never exceeds longest, so one subtraction suffices.
      accumulation -= longest;
    }
  }
}

}  // namespace tc
