/*
 * Builds the sixteen marching-squares cases as a constant table. Each row holds the covered part
 * of a cell as a polygon, to be cut into a fan of triangles, and says for each triangle edge
 * whether it lies on a cell side, on the contour or inside the polygon.
 */
#include "terrain/square_case.h"

#include <initializer_list>

namespace tc {
namespace {

using P = SquarePoint;

constexpr bool OnSide(P point, P a, P b, P c) { return point == a || point == b || point == c; }

// The side of the cell both points lie on, or Contour when they lie on different sides.
constexpr SquareEdge BoundaryEdgeKind(P a, P b) {
  const struct {
    SquareEdge side;
    P first, middle, last;
  } sides[] = {{SquareEdge::LeftSide, P::TopLeft, P::CentreLeft, P::BottomLeft},
               {SquareEdge::RightSide, P::TopRight, P::CentreRight, P::BottomRight},
               {SquareEdge::TopSide, P::TopLeft, P::CentreTop, P::TopRight},
               {SquareEdge::BottomSide, P::BottomLeft, P::CentreBottom, P::BottomRight}};
  // A corner lies on two sides, but two different points share at most one, so the order of the
  // search does not matter.
  for (const auto& side : sides)
    if (OnSide(a, side.first, side.middle, side.last) && OnSide(b, side.first, side.middle, side.last))
      return side.side;
  return SquareEdge::Contour;
}

// Builds a row from its polygon: consecutive polygon points bound it, fan diagonals lie inside it.
constexpr SquareCase MakeCase(std::initializer_list<P> polygon) {
  SquareCase row;
  for (P point : polygon) row.points[row.pointCount++] = point;
  const int last = row.pointCount - 1;
  // Triangle t joins points 0, t + 1 and t + 2. Its edge to point 0 is on the boundary only at the
  // two ends of the fan: with five points, triangle 0 owns edge 0-1 and triangle 2 owns edge 0-4.
  // A lone triangle meets both conditions, so all three of its edges are classified.
  for (int t = 0; t < row.triangleCount(); ++t) {
    const P first = row.points[0], second = row.points[t + 1], third = row.points[t + 2];
    row.triangleEdges[t][0] = t == 0 ? BoundaryEdgeKind(first, second) : SquareEdge::Inner;
    row.triangleEdges[t][1] = t + 2 == last ? BoundaryEdgeKind(first, third) : SquareEdge::Inner;
    row.triangleEdges[t][2] = BoundaryEdgeKind(second, third);
  }
  return row;
}

// The row number is the sum of the covered corners: bottom left 1, bottom right 2, top right 4,
// top left 8. Row 5 is bottom left plus top right, joined into one six-point polygon. Reordering
// rows would break this indexing.
constexpr SquareCase kCases[16] = {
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

}  // namespace

// The index is not checked, so configuration must be from 0 to 15.
const SquareCase& SquareCaseFor(int configuration) { return kCases[configuration]; }

}  // namespace tc
