/*
 * Checks the nearest pair of points between a segment and a segment, triangle or box, and the
 * point of a triangle nearest to a given point. Each case is a small layout that can be worked out
 * by hand, chosen to land on a particular face, edge, corner or end, or to touch or intersect.
 */
#include "platform/physics/internal/closest_points.h"

#include <gtest/gtest.h>

using engine::detail::PointPair;
using glm::vec3;

namespace {

void ExpectNear(vec3 actual, vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// In the expected pair, onFirst lies on the segment p0 to p1 and onSecond on the other shape.
struct SegmentCase {
  const char* name;
  vec3 p0, p1;
  PointPair expected;
};

TEST(ClosestPoints, SegmentToSegment) {
  const vec3 q0(0, 0, 0), q1(0, 2, 0);  // an upright capsule core
  // In the parallel case every height from 0.5 to 1.5 is equally near, and the pair at p0 is the
  // one expected. The point case has p0 equal to p1, a segment of zero length that must not lead
  // to a division by zero.
  const SegmentCase cases[] = {
      {"crossing above", {-1, 1, 1}, {1, 1, 1}, {{0, 1, 1}, {0, 1, 0}}},
      {"beyond the top end", {-1, 3, 0}, {1, 3, 0}, {{0, 3, 0}, {0, 2, 0}}},
      {"parallel beside", {1, 0.5f, 0}, {1, 1.5f, 0}, {{1, 0.5f, 0}, {0, 0.5f, 0}}},
      {"a point", {2, 1, 0}, {2, 1, 0}, {{2, 1, 0}, {0, 1, 0}}},
      {"touching ends", {0, 2, 0}, {0, 4, 0}, {{0, 2, 0}, {0, 2, 0}}},
  };
  for (const SegmentCase& c : cases) {
    const PointPair got = engine::detail::ClosestPointsSegmentSegment(c.p0, c.p1, q0, q1);
    ExpectNear(got.onFirst, c.expected.onFirst, c.name);
    ExpectNear(got.onSecond, c.expected.onSecond, c.name);
  }
}

TEST(ClosestPoints, SegmentToTriangle) {
  // A wall triangle standing in the plane z = 0.
  const vec3 a(0, 0, 0), b(4, 0, 0), c(0, 4, 0);
  // The long edge runs along x + y = 4, so the segment passing through (3, 3, 0) is nearest to it
  // at (2, 2, 0). When the segment pierces the face, both points are the crossing itself.
  const SegmentCase cases[] = {
      {"upright in front of the face", {1, 0.5f, 1}, {1, 1.5f, 1}, {{1, 0.5f, 1}, {1, 0.5f, 0}}},
      {"piercing the face", {1, 1, -1}, {1, 1, 1}, {{1, 1, 0}, {1, 1, 0}}},
      {"past the long edge", {3, 3, -1}, {3, 3, 1}, {{3, 3, 0}, {2, 2, 0}}},
      {"below the bottom edge, crossing it", {2, -1, -1}, {2, -1, 1}, {{2, -1, 0}, {2, 0, 0}}},
      {"beyond a corner", {-1, -1, 0}, {-2, -2, 0}, {{-1, -1, 0}, {0, 0, 0}}},
  };
  for (const SegmentCase& s : cases) {
    const PointPair got = engine::detail::ClosestPointsSegmentTriangle(s.p0, s.p1, a, b, c);
    ExpectNear(got.onFirst, s.expected.onFirst, s.name);
    ExpectNear(got.onSecond, s.expected.onSecond, s.name);
  }
}

TEST(ClosestPoints, SegmentToBox) {
  const vec3 half(1, 1, 1);
  // The box is centred on the origin and reaches half to each side. In the skew case the segment
  // is (3 - t, 2, 4t) and the nearest box point is the corner (1, 1, 1); the squared distance is
  // least at t = 6/17, which gives x = 2.6470588 and z = 1.4117647.
  const SegmentCase cases[] = {
      {"upright above the top", {0, 2, 0}, {0, 3, 0}, {{0, 2, 0}, {0, 1, 0}}},
      {"diagonal past an edge", {2, 0, 3}, {3, 0, 2}, {{2.5f, 0, 2.5f}, {1, 0, 1}}},
      {"skew past a corner", {3, 2, 0}, {2, 2, 4}, {{2.6470588f, 2, 1.4117647f}, {1, 1, 1}}},
      {"through the box", {-3, 0.5f, 0}, {3, 0.5f, 0}, {{-1, 0.5f, 0}, {-1, 0.5f, 0}}},
      {"lying on a face", {-0.5f, 1, 0}, {0.5f, 1, 0}, {{-0.5f, 1, 0}, {-0.5f, 1, 0}}},
  };
  for (const SegmentCase& s : cases) {
    const PointPair got = engine::detail::ClosestPointsSegmentBox(s.p0, s.p1, half);
    const float gap = glm::length(got.onFirst - got.onSecond);
    const float expectedGap = glm::length(s.expected.onFirst - s.expected.onSecond);
    EXPECT_NEAR(gap, expectedGap, 1e-5f) << s.name;
    // Where the gap is zero any point on the shared part will do; elsewhere the pair is unique.
    if (expectedGap > 0.0f) {
      ExpectNear(got.onFirst, s.expected.onFirst, s.name);
      ExpectNear(got.onSecond, s.expected.onSecond, s.name);
    }
  }
}

// Each point belongs to a different region of the triangle, which decides whether the answer is
// its projection on the face, a point on an edge or a corner. For edge bc, where x + y = 2, the
// point (2, 2, 0) falls on (1, 1, 0).
TEST(ClosestPoints, PointToTriangleRegions) {
  const vec3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
  const struct {
    vec3 point, expected;
  } cases[] = {
      {{0.5f, 0.5f, 3}, {0.5f, 0.5f, 0}},  // over the face
      {{-1, -1, 0}, {0, 0, 0}},            // corner a
      {{3, -1, 0}, {2, 0, 0}},             // corner b
      {{1, -1, 1}, {1, 0, 0}},             // edge ab
      {{2, 2, 0}, {1, 1, 0}},              // edge bc
  };
  for (const auto& c2 : cases)
    ExpectNear(engine::detail::ClosestPointOnTriangle(c2.point, a, b, c), c2.expected, "point to triangle");
}

}  // namespace
