#include "platform/physics/internal/closest_points.h"

#include <algorithm>
#include <limits>

namespace engine::detail {
namespace {

constexpr float kTiny = 1e-12f;

float DistanceSquared(const PointPair& pair) {
  const glm::vec3 d = pair.onFirst - pair.onSecond;
  return glm::dot(d, d);
}

// Where the segment crosses the triangle's plane inside the triangle, if it does.
bool SegmentPiercesTriangle(glm::vec3 p0, glm::vec3 p1, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3& at) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float d0 = glm::dot(p0 - a, n);
  const float d1 = glm::dot(p1 - a, n);
  if ((d0 > 0.0f && d1 > 0.0f) || (d0 < 0.0f && d1 < 0.0f) || d0 == d1) return false;
  at = p0 + (p1 - p0) * (d0 / (d0 - d1));
  // Inside when the point lies on the inner side of all three edges.
  const float ea = glm::dot(glm::cross(b - a, at - a), n);
  const float eb = glm::dot(glm::cross(c - b, at - b), n);
  const float ec = glm::dot(glm::cross(a - c, at - c), n);
  return ea >= 0.0f && eb >= 0.0f && ec >= 0.0f;
}

}  // namespace

glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (lengthSquared <= kTiny) return a;
  return a + ab * std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
}

glm::vec3 ClosestPointOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  // Voronoi regions of the corners, then the edges, then the face.
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denominator = va + vb + vc;
  if (std::abs(denominator) <= kTiny) return a;  // a degenerate triangle
  const float v = vb / denominator, w = vc / denominator;
  return a + ab * v + ac * w;
}

glm::vec3 ClosestPointOnBox(glm::vec3 point, glm::vec3 halfExtents) {
  return glm::clamp(point, -halfExtents, halfExtents);
}

PointPair ClosestPointsSegmentSegment(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
  const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) return {p0, q0};
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments have many nearest pairs; the one at s = 0 serves.
      s = denominator > 1e-7f * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return {p0 + d1 * s, q0 + d2 * t};
}

PointPair ClosestPointsSegmentTriangle(glm::vec3 p0, glm::vec3 p1, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  glm::vec3 pierced;
  if (SegmentPiercesTriangle(p0, p1, a, b, c, pierced)) return {pierced, pierced};
  // Otherwise the nearest pair involves an end of the segment or an edge of the triangle.
  const PointPair candidates[] = {
      {p0, ClosestPointOnTriangle(p0, a, b, c)},  {p1, ClosestPointOnTriangle(p1, a, b, c)},
      ClosestPointsSegmentSegment(p0, p1, a, b), ClosestPointsSegmentSegment(p0, p1, b, c),
      ClosestPointsSegmentSegment(p0, p1, c, a),
  };
  const PointPair* best = &candidates[0];
  float bestDistance = DistanceSquared(*best);
  for (const PointPair& candidate : candidates) {
    const float d = DistanceSquared(candidate);
    if (d < bestDistance) {
      bestDistance = d;
      best = &candidate;
    }
  }
  return *best;
}

PointPair ClosestPointsSegmentBox(glm::vec3 p0, glm::vec3 p1, glm::vec3 h) {
  // The squared distance from p0 + t d to the box is convex and quadratic between the values of t
  // at which the segment crosses a face plane: minimise it piece by piece.
  const glm::vec3 d = p1 - p0;
  float breaks[8] = {0.0f, 1.0f};
  int count = 2;
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == 0.0f) continue;
    for (const float plane : {-h[axis], h[axis]}) {
      const float t = (plane - p0[axis]) / d[axis];
      if (t > 0.0f && t < 1.0f) breaks[count++] = t;
    }
  }
  for (int i = 1; i < count; ++i)  // insertion sort: at most eight values
    for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
  float bestT = 0.0f, bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i + 1 < count; ++i) {
    const float t0 = breaks[i], t1 = breaks[i + 1];
    const glm::vec3 middle = p0 + d * (0.5f * (t0 + t1));
    float qa = 0.0f, qb = 0.0f, qc = 0.0f;  // distance² = qa t² + qb t + qc on this piece
    for (int axis = 0; axis < 3; ++axis) {
      float offset;
      if (middle[axis] > h[axis]) offset = p0[axis] - h[axis];
      else if (middle[axis] < -h[axis]) offset = p0[axis] + h[axis];
      else continue;
      qa += d[axis] * d[axis];
      qb += 2.0f * d[axis] * offset;
      qc += offset * offset;
    }
    const float t = qa > kTiny ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0;
    const float distance = (qa * t + qb) * t + qc;
    if (distance < bestDistance) {
      bestDistance = distance;
      bestT = t;
    }
  }
  const glm::vec3 onSegment = p0 + d * bestT;
  return {onSegment, ClosestPointOnBox(onSegment, h)};
}

}  // namespace engine::detail
