#pragma once
#include <glm/glm.hpp>

namespace engine::detail {

// The nearest pair of points between two shapes: one on the first, one on the second.
struct PointPair {
  glm::vec3 onFirst;
  glm::vec3 onSecond;
};

glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b);
glm::vec3 ClosestPointOnTriangle(glm::vec3 point, glm::vec3 a, glm::vec3 b, glm::vec3 c);
// The box is centred at the origin with the given half extents.
glm::vec3 ClosestPointOnBox(glm::vec3 point, glm::vec3 halfExtents);

PointPair ClosestPointsSegmentSegment(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1);
// Where the segment pierces the triangle, both points are the piercing point.
PointPair ClosestPointsSegmentTriangle(glm::vec3 p0, glm::vec3 p1, glm::vec3 a, glm::vec3 b, glm::vec3 c);
// The box is centred at the origin; a segment entering it gives a pair of equal points inside.
PointPair ClosestPointsSegmentBox(glm::vec3 p0, glm::vec3 p1, glm::vec3 halfExtents);

}  // namespace engine::detail
