/*
 * Answers whether two parts touch by comparing distances, without producing contacts. If either
 * part is round, its core segment is measured against the other shape and the gap compared with
 * the radius; only pairs with no round part go through Bullet's contact test. Exact touching
 * counts as overlap.
 */
#include "platform/physics/internal/shape_overlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/closest_points.h"
#include "platform/physics/internal/collider_entry.h"
#include "platform/physics/internal/triangle_tile_shape.h"

namespace engine::detail {
namespace {

float Gap(const PointPair& pair) { return glm::length(pair.onFirst - pair.onSecond); }

bool RoundTouches(const RoundCore& core, const ShapePart& other) {
  // Both cores are already in world space, so no transform is needed: a gap of 0.9 touches when
  // the radii are 0.5 and 0.4.
  if (other.round) return Gap(ClosestPointsSegmentSegment(core.a, core.b, other.core.a, other.core.b)) <= core.radius + other.core.radius;
  const btTransform& transform = other.object->getWorldTransform();
  const glm::vec3 a = ToGlm(transform.invXform(ToBullet(core.a)));
  const glm::vec3 b = ToGlm(transform.invXform(ToBullet(core.b)));
  if (other.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const glm::vec3 h = ToGlm(static_cast<const btBoxShape&>(*other.shape).getHalfExtentsWithMargin());
    return Gap(ClosestPointsSegmentBox(a, b, h)) <= core.radius;
  }
  // Grown by the radius, these bounds discard distant triangles cheaply; the first one within
  // reach settles the answer.
  const glm::vec3 lo = glm::min(a, b) - core.radius, hi = glm::max(a, b) + core.radius;
  for (const TileTriangle& t : static_cast<const TriangleTileShape&>(*other.shape).triangles()) {
    if (glm::any(glm::greaterThan(t.min, hi)) || glm::any(glm::lessThan(t.max, lo))) continue;
    if (Gap(ClosestPointsSegmentTriangle(a, b, t.a, t.b, t.c)) <= core.radius) return true;
  }
  return false;
}

// Notes whether any contact Bullet finds between the two reaches zero distance.
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet may also report points that are still slightly apart, so the sign decides, and a
    // later separate point cannot undo an earlier touch.
    touching = touching || point.getDistance() <= 0.0f;
    return 0;
  }
};

}  // namespace

bool ShapesTouch(const ShapePart& a, const ShapePart& b, btCollisionWorld& world) {
  if (a.round) return RoundTouches(a.core, b);
  if (b.round) return RoundTouches(b.core, a);
  TouchCallback callback;
  world.contactPairTest(a.object.get(), b.object.get(), callback);
  return callback.touching;
}

}  // namespace engine::detail
