/*
 * Measures point distances and casts rays against single collision parts. Spheres and capsules are
 * reduced to a world-space core, a segment with a radius, and have their own overloads. The
 * overloads taking a collision object move the point or ray into its local space and treat
 * whatever is not a box as a triangle tile, so round shapes must go through their core instead.
 */
#include "platform/physics/internal/part_geometry.h"

#include <limits>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/closest_points.h"
#include "platform/physics/internal/ray_box.h"
#include "platform/physics/internal/triangle_tile_shape.h"

namespace engine::detail {

bool IsRound(const btCollisionShape& shape) {
  return shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE || shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

// A sphere gets two equal ends, which CastRay later uses to tell it from a capsule. Bullet's half
// height leaves out the caps, so a capsule of height 2 and radius 0.5 has ends 0.5 from its
// centre.
RoundCore CoreOf(const btCollisionShape& shape, const btTransform& transform) {
  const glm::vec3 centre = ToGlm(transform.getOrigin());
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return {centre, centre, static_cast<const btSphereShape&>(shape).getRadius()};
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  const glm::vec3 half = ToGlm(transform.getBasis().getColumn(capsule.getUpAxis())) * capsule.getHalfHeight();
  return {centre - half, centre + half, capsule.getRadius()};
}

// Points inside the shape give 0, not a negative depth.
float DistanceToSurface(const RoundCore& core, glm::vec3 point) {
  return std::max(0.0f, glm::length(point - ClosestPointOnSegment(point, core.a, core.b)) - core.radius);
}

float DistanceToSurface(const btCollisionObject& object, glm::vec3 point) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& transform = object.getWorldTransform();
  const glm::vec3 local = ToGlm(transform.invXform(ToBullet(point)));
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const glm::vec3 h = ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
    // A point inside the box is its own closest point, so the distance is 0.
    return glm::length(local - ClosestPointOnBox(local, h));
  }
  // Stays infinite if the tile has no triangles.
  float nearest = std::numeric_limits<float>::infinity();
  for (const TileTriangle& t : static_cast<const TriangleTileShape&>(shape).triangles())
    nearest = std::min(nearest, glm::length(local - ClosestPointOnTriangle(local, t.a, t.b, t.c)));
  return nearest;
}

std::optional<RayContact> CastRay(const RoundCore& core, glm::vec3 origin, glm::vec3 direction, float maxDistance) {
  auto hit = core.a == core.b ? RaySphere(origin, direction, core.a, core.radius)
                              : RayCapsule(origin, direction, core.a, core.b, core.radius);
  if (hit && hit->distance > maxDistance) return std::nullopt;
  return hit;
}

std::optional<RayContact> CastRay(const btCollisionObject& object, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& transform = object.getWorldTransform();
  const glm::vec3 localOrigin = ToGlm(transform.invXform(ToBullet(origin)));
  // A direction is only rotated, never shifted; the transpose of a rotation is its inverse.
  // Lengths survive, so local hit distances hold in world space.
  const glm::vec3 localDirection = ToGlm(transform.getBasis().transpose() * ToBullet(direction));
  std::optional<RayContact> hit;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    hit = RayBox(localOrigin, localDirection, ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
  } else {
    const glm::vec3 inverse = SafeInverse(localDirection);
    // The cap keeps an infinite maxDistance from being multiplied by a zero direction component,
    // which would give NaN bounds.
    const glm::vec3 end = localOrigin + localDirection * std::min(maxDistance, 1e30f);
    const glm::vec3 lo = glm::min(localOrigin, end), hi = glm::max(localOrigin, end);
    for (const TileTriangle& t : static_cast<const TriangleTileShape&>(shape).triangles()) {
      // Cheap rejection first: the triangle's bounds must overlap those of the whole ray.
      if (glm::any(glm::greaterThan(t.min, hi)) || glm::any(glm::lessThan(t.max, lo))) continue;
      // Once something is hit, its distance becomes the reach, so boxes farther away are skipped.
      if (!RayMeetsBox(localOrigin, inverse, t.min, t.max, hit ? hit->distance : maxDistance)) continue;
      const auto candidate = RayTriangle(localOrigin, localDirection, t.a, t.b, t.c);
      if (candidate && (!hit || candidate->distance < hit->distance)) hit = candidate;
    }
  }
  if (!hit || hit->distance > maxDistance) return std::nullopt;
  // Only the normal needs turning back to world space.
  hit->normal = ToGlm(transform.getBasis() * ToBullet(hit->normal));
  return hit;
}

}  // namespace engine::detail
