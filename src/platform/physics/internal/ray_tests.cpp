/*
 * Finds where a ray first enters a sphere, capsule, box or triangle, giving the distance and a
 * unit normal. The two round tests first turn away origins inside the shape, then share one
 * sphere-entry helper; the capsule adds its side and keeps the nearest entry. The box is cut by
 * three pairs of planes, and the triangle is solved in barycentric coordinates. Distances come out
 * in world units only because the direction has unit length.
 */
#include "platform/physics/internal/ray_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/internal/closest_points.h"

namespace engine::detail {
namespace {

// The entry distance into a sphere whose inside the origin is known to be outside of.
std::optional<float> EnterSphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 centre, float radius) {
  // With a unit direction the hit solves t² + 2bt + c = 0, and the smaller root is the entry. For
  // a centre 5 ahead and radius 1, b = -5, c = 24 and the discriminant is 1, so t = 4. The clamp
  // to zero absorbs rounding for an origin almost on the surface.
  const glm::vec3 m = origin - centre;
  const float b = glm::dot(m, direction);
  const float c = glm::dot(m, m) - radius * radius;
  if (b > 0.0f) return std::nullopt;  // heading away
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  return std::max(0.0f, -b - std::sqrt(discriminant));
}

}  // namespace

std::optional<RayContact> RaySphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 centre, float radius) {
  const glm::vec3 m = origin - centre;
  // An origin exactly on the surface counts as inside, so it gives no contact.
  if (glm::dot(m, m) <= radius * radius) return std::nullopt;
  const auto t = EnterSphere(origin, direction, centre, radius);
  if (!t) return std::nullopt;
  return RayContact{*t, glm::normalize(origin + direction * *t - centre)};
}

std::optional<RayContact> RayCapsule(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, float radius) {
  const glm::vec3 nearest = ClosestPointOnSegment(origin, a, b);
  if (glm::dot(origin - nearest, origin - nearest) <= radius * radius) return std::nullopt;
  // A capsule is the union of its side and two end spheres; from outside, the ray enters it where
  // it first enters one of them.
  float best = std::numeric_limits<float>::infinity();
  const glm::vec3 axis = b - a;
  const float axisLengthSquared = glm::dot(axis, axis);
  if (axisLengthSquared > 0.0f) {
    const glm::vec3 oa = origin - a;
    const float axisDotDirection = glm::dot(axis, direction);
    const float axisDotOa = glm::dot(axis, oa);
    // The side is the quadratic k2·t² + 2·k1·t + k0 = 0, with everything scaled by the squared
    // axis length to avoid dividing by it. k2 shrinks to zero as the ray turns parallel to the
    // axis; then the division below would fail, and an outside ray can only enter through an end
    // sphere anyway.
    const float k2 = axisLengthSquared - axisDotDirection * axisDotDirection;
    const float k1 = axisLengthSquared * glm::dot(oa, direction) - axisDotOa * axisDotDirection;
    const float k0 = axisLengthSquared * glm::dot(oa, oa) - axisDotOa * axisDotOa - radius * radius * axisLengthSquared;
    const float discriminant = k1 * k1 - k2 * k0;
    if (k2 > 1e-9f * axisLengthSquared && discriminant >= 0.0f) {
      const float t = (-k1 - std::sqrt(discriminant)) / k2;
      // This is the hit's projection on the axis times the axis length, so 0 is end a and
      // axisLengthSquared is end b. Hits beyond either end lie on the endless cylinder, not on the
      // capsule, and are left to the end spheres.
      const float along = axisDotOa + t * axisDotDirection;
      if (t >= 0.0f && along > 0.0f && along < axisLengthSquared) best = t;
    }
  }
  for (const glm::vec3 end : {a, b})
    if (const auto t = EnterSphere(origin, direction, end, radius)) best = std::min(best, *t);
  if (!std::isfinite(best)) return std::nullopt;
  const glm::vec3 point = origin + direction * best;
  return RayContact{best, glm::normalize(point - ClosestPointOnSegment(point, a, b))};
}

// Keeps the span of the ray that lies between the planes of every axis so far: enter only grows
// and leave only shrinks, and a miss shows as enter passing leave. With half extents of 1, an
// origin at x = -3 heading along +x gives enter = 2, leave = 4 and normal -x.
std::optional<RayContact> RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 h) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  glm::vec3 normal(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of planes never crosses them, so it either misses outright or is
    // not limited by this axis.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (std::abs(origin[axis]) > h[axis]) return std::nullopt;
      continue;
    }
    const float inverse = 1.0f / direction[axis];
    float t0 = (-h[axis] - origin[axis]) * inverse;
    float t1 = (h[axis] - origin[axis]) * inverse;
    // The face entered is the one facing against the direction.
    const float facing = direction[axis] > 0.0f ? -1.0f : 1.0f;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      normal = glm::vec3(0.0f);
      normal[axis] = facing;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  if (enter < 0.0f) return std::nullopt;  // the box is behind the origin or holds it
  return RayContact{enter, normal};
}

std::optional<RayContact> RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 e1 = b - a, e2 = c - a;
  const glm::vec3 p = glm::cross(direction, e2);
  // Near zero the ray runs along the triangle's plane, or the triangle has no area; both would
  // spoil the division.
  const float determinant = glm::dot(e1, p);
  if (std::abs(determinant) < 1e-12f) return std::nullopt;
  const float inverse = 1.0f / determinant;
  const glm::vec3 s = origin - a;
  // u and v are the hit's weights towards b and c, so it is inside when neither is negative and
  // their sum is at most 1.
  const float u = glm::dot(s, p) * inverse;
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(direction, q) * inverse;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  const float t = glm::dot(e2, q) * inverse;
  if (t < 0.0f) return std::nullopt;
  glm::vec3 normal = glm::normalize(glm::cross(e1, e2));
  // The winding does not matter: the normal is turned to face the ray's origin.
  if (glm::dot(normal, direction) > 0.0f) normal = -normal;
  return RayContact{t, normal};
}

}  // namespace engine::detail
