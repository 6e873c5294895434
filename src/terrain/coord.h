#pragma once
#include <cstdint>

namespace tc {

// One cell of a grid; it may lie outside the grid, so every user checks the range itself.
struct Coord {
  std::int32_t tileX = 0;  // grows along world +x
  std::int32_t tileY = 0;  // grows along world +z

  constexpr Coord() = default;
  constexpr Coord(std::int32_t x, std::int32_t y) : tileX(x), tileY(y) {}
  bool operator==(const Coord&) const = default;
};

}  // namespace tc
