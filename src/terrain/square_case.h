#pragma once
#include <array>
#include <cstdint>

namespace tc {

// The eight points of one marching-squares cell: its corners (cell centres; top is +z, right is +x)
// and the edge points between neighbouring corners.
enum class SquarePoint : std::uint8_t {
  TopLeft,
  TopRight,
  BottomRight,
  BottomLeft,
  CentreTop,
  CentreRight,
  CentreBottom,
  CentreLeft,
};

// What an edge of a triangle is to the outline: inside the solid area, a piece of the rim of a hole
// (always an outline edge), or part of one side of the cell, which is an outline edge only where that
// side is the grid's border (elsewhere the neighbouring cell shares it).
enum class SquareEdge : std::uint8_t { Inner, Contour, LeftSide, RightSide, TopSide, BottomSide };

// One row of the case table: the polygon covering the solid corners, listed clockwise seen from
// above, fanned from its first point, and for each fan triangle the kinds of its edges in the order
// (first, second), (first, third), (second, third).
struct SquareCase {
  std::uint8_t pointCount = 0;
  std::array<SquarePoint, 6> points{};
  std::array<std::array<SquareEdge, 3>, 4> triangleEdges{};

  constexpr int triangleCount() const { return pointCount >= 3 ? pointCount - 2 : 0; }
};

// The case for a configuration: 8 if the top-left corner is solid, + 4 top-right, + 2 bottom-right,
// + 1 bottom-left.
const SquareCase& SquareCaseFor(int configuration);

}  // namespace tc
