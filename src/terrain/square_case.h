#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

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

// Two polygon points (positions in the point list) joined by an outline edge.
struct SquareLink {
  std::uint8_t from = 0;
  std::uint8_t to = 0;
};

// One row of the case table: the polygon covering the solid corners, listed clockwise seen from
// above, fanned from its first point; for each fan triangle the kinds of its edges in the order
// (first, second), (first, third), (second, third); and the rim edges of holes (the outline edges
// of a square away from the grid's border) in that same order, triangle by triangle.
struct SquareCase {
  std::uint8_t pointCount = 0;
  std::array<SquarePoint, 6> points{};
  std::array<std::array<SquareEdge, 3>, 4> triangleEdges{};
  std::uint8_t contourCount = 0;
  std::array<SquareLink, 4> contours{};
  // Polygon positions of the points a square with squares before it in both directions uses
  // first: those towards +x and +z (top-right corner, top and right edge points), in polygon order.
  std::uint8_t newPointCount = 0;
  std::array<std::uint8_t, 3> newPoints{};

  constexpr int triangleCount() const { return pointCount >= 3 ? pointCount - 2 : 0; }
};

namespace square_case_detail {

using P = SquarePoint;

inline constexpr bool OnSide(P point, P a, P b, P c) { return point == a || point == b || point == c; }

// The side of the cell both points lie on, or Contour when they lie on different sides.
inline constexpr SquareEdge BoundaryEdgeKind(P a, P b) {
  const struct {
    SquareEdge side;
    P first, middle, last;
  } sides[] = {{SquareEdge::LeftSide, P::TopLeft, P::CentreLeft, P::BottomLeft},
               {SquareEdge::RightSide, P::TopRight, P::CentreRight, P::BottomRight},
               {SquareEdge::TopSide, P::TopLeft, P::CentreTop, P::TopRight},
               {SquareEdge::BottomSide, P::BottomLeft, P::CentreBottom, P::BottomRight}};
  for (const auto& side : sides)
    if (OnSide(a, side.first, side.middle, side.last) && OnSide(b, side.first, side.middle, side.last))
      return side.side;
  return SquareEdge::Contour;
}

// Builds a row from its polygon: consecutive polygon points bound it, fan diagonals lie inside it.
inline constexpr SquareCase MakeCase(std::initializer_list<P> polygon) {
  SquareCase row;
  for (P point : polygon) {
    if (point == P::TopRight || point == P::CentreTop || point == P::CentreRight)
      row.newPoints[row.newPointCount++] = row.pointCount;
    row.points[row.pointCount++] = point;
  }
  const int last = row.pointCount - 1;
  for (int t = 0; t < row.triangleCount(); ++t) {
    const P first = row.points[0], second = row.points[t + 1], third = row.points[t + 2];
    row.triangleEdges[t][0] = t == 0 ? BoundaryEdgeKind(first, second) : SquareEdge::Inner;
    row.triangleEdges[t][1] = t + 2 == last ? BoundaryEdgeKind(first, third) : SquareEdge::Inner;
    row.triangleEdges[t][2] = BoundaryEdgeKind(second, third);
    const std::uint8_t ends[3][2] = {{0, static_cast<std::uint8_t>(t + 1)},
                                     {0, static_cast<std::uint8_t>(t + 2)},
                                     {static_cast<std::uint8_t>(t + 1), static_cast<std::uint8_t>(t + 2)}};
    for (int e = 0; e < 3; ++e)
      if (row.triangleEdges[t][e] == SquareEdge::Contour) row.contours[row.contourCount++] = {ends[e][0], ends[e][1]};
  }
  return row;
}

inline constexpr SquareCase kCases[16] = {
    MakeCase({}),
    MakeCase({P::CentreLeft, P::CentreBottom, P::BottomLeft}),
    MakeCase({P::BottomRight, P::CentreBottom, P::CentreRight}),
    MakeCase({P::CentreRight, P::BottomRight, P::BottomLeft, P::CentreLeft}),
    MakeCase({P::TopRight, P::CentreRight, P::CentreTop}),
    MakeCase({P::CentreTop, P::TopRight, P::CentreRight, P::CentreBottom, P::BottomLeft, P::CentreLeft}),
    MakeCase({P::CentreTop, P::TopRight, P::BottomRight, P::CentreBottom}),
    MakeCase({P::CentreTop, P::TopRight, P::BottomRight, P::BottomLeft, P::CentreLeft}),
    MakeCase({P::TopLeft, P::CentreTop, P::CentreLeft}),
    MakeCase({P::TopLeft, P::CentreTop, P::CentreBottom, P::BottomLeft}),
    MakeCase({P::TopLeft, P::CentreTop, P::CentreRight, P::BottomRight, P::CentreBottom, P::CentreLeft}),
    MakeCase({P::TopLeft, P::CentreTop, P::CentreRight, P::BottomRight, P::BottomLeft}),
    MakeCase({P::TopLeft, P::TopRight, P::CentreRight, P::CentreLeft}),
    MakeCase({P::TopLeft, P::TopRight, P::CentreRight, P::CentreBottom, P::BottomLeft}),
    MakeCase({P::TopLeft, P::TopRight, P::BottomRight, P::CentreBottom, P::CentreLeft}),
    MakeCase({P::TopLeft, P::TopRight, P::BottomRight, P::BottomLeft}),
};

}  // namespace square_case_detail

// The case for a configuration: 8 if the top-left corner is solid, + 4 top-right, + 2 bottom-right,
// + 1 bottom-left.
inline const SquareCase& SquareCaseFor(int configuration) { return square_case_detail::kCases[configuration]; }

}  // namespace tc
