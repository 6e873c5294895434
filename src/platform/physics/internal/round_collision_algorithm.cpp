/*
 * Builds Bullet contacts for pairs that include a sphere or capsule. Registration routes such
 * pairs to one algorithm in either order, and each instance owns the manifold holding its
 * contacts. On every collision pass the round shape is reduced to a core segment and radius, and
 * the helper for the other shape finds the nearest points to that core. Where core and surface
 * meet there is no gap to take a normal from, so each helper picks a push direction instead.
 * Contacts go through a sink that hides which body is the round one.
 */
#include "platform/physics/internal/round_collision_algorithm.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/closest_points.h"
#include "platform/physics/internal/part_geometry.h"
#include "platform/physics/internal/triangle_tile_shape.h"

namespace engine::detail {
namespace {

// At or below this gap, dividing by the length would give an unreliable normal or a division by
// zero.
constexpr float kTouching = 1e-6f;

// Adds one contact from the nearest points on the round core and on the other surface. Bullet
// wants the normal on the second object, pointing at the first, and a point on the second.
struct ContactSink {
  btManifoldResult& result;
  bool roundIsSecond;
  float radius;

  // The normal always arrives pointing from the other shape to the round one, and is reversed when
  // the round shape is second. The point must then lie on the round surface, one radius from the
  // core towards the other shape. For a core point at height 1, radius 0.5, over a floor at 0, the
  // second-body point is at height 0.5 with a downward normal. Distance is negative on
  // penetration.
  void Add(glm::vec3 onCore, glm::vec3 onOther, glm::vec3 normalFromOther, float distance) const {
    if (roundIsSecond) result.addContactPoint(ToBullet(-normalFromOther), ToBullet(onCore - normalFromOther * radius), distance);
    else result.addContactPoint(ToBullet(normalFromOther), ToBullet(onOther), distance);
  }
};

// Cores that meet (soldiers spawned on one spot) have no nearest direction: push them apart
// sideways along a direction drawn from the pair's ids, so that a heap spreads out evenly and the
// same pair always gets the same push.
glm::vec3 SeparationOfCoincident(int firstId, int secondId) {
  // The ids are sorted before hashing, so 3 and 7 give the same angle as 7 and 3. The result is
  // negated for the swapped order because the normal points from second to first: each body keeps
  // its own direction whichever comes first.
  const bool flip = firstId > secondId;
  const auto low = static_cast<std::uint32_t>(flip ? secondId : firstId);
  const auto high = static_cast<std::uint32_t>(flip ? firstId : secondId);
  std::uint32_t h = low * 0x9E3779B1u ^ (high + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  // Scales the 32-bit hash to one full turn, in the horizontal plane.
  const float angle = static_cast<float>(h) * (6.2831853f / 4294967296.0f);
  const glm::vec3 direction(std::cos(angle), 0.0f, std::sin(angle));
  return flip ? -direction : direction;
}

void RoundAgainstRound(const RoundCore& first, const RoundCore& second, int firstId, int secondId,
                       const ContactSink& sink) {
  const PointPair nearest = ClosestPointsSegmentSegment(first.a, first.b, second.a, second.b);
  const glm::vec3 gap = nearest.onFirst - nearest.onSecond;
  const float length = glm::length(gap);
  const glm::vec3 normal = length > kTouching ? gap / length : SeparationOfCoincident(firstId, secondId);
  // Surfaces are one radius out from each core, so the radii come off the core distance: cores 0.8
  // apart with radii of 0.5 give -0.2. Coincident cores give the full -1.
  sink.Add(nearest.onFirst, nearest.onSecond + normal * second.radius, normal, length - first.radius - second.radius);
}

void RoundAgainstBox(const RoundCore& core, const btBoxShape& box, const btTransform& boxTransform,
                     const ContactSink& sink) {
  // Bullet stores the box shrunk by its margin; this getter adds it back, giving the real faces.
  const glm::vec3 h = ToGlm(box.getHalfExtentsWithMargin());
  // In the box's own frame its faces line up with the axes. The transform only rotates and moves,
  // so lengths measured here hold in the world too.
  const glm::vec3 a = ToGlm(boxTransform.invXform(ToBullet(core.a)));
  const glm::vec3 b = ToGlm(boxTransform.invXform(ToBullet(core.b)));
  const PointPair nearest = ClosestPointsSegmentBox(a, b, h);
  const auto toWorld = [&](glm::vec3 p) { return ToGlm(boxTransform * ToBullet(p)); };
  const auto directionToWorld = [&](glm::vec3 d) { return ToGlm(boxTransform.getBasis() * ToBullet(d)); };
  const glm::vec3 gap = nearest.onFirst - nearest.onSecond;
  const float length = glm::length(gap);
  if (length > kTouching) {
    sink.Add(toWorld(nearest.onFirst), toWorld(nearest.onSecond), directionToWorld(gap / length), length - core.radius);
    return;
  }
  // The core is inside: leave through the face that needs the shortest push.
  float push = std::numeric_limits<float>::max();
  glm::vec3 normal(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    // The push must carry the whole segment out, so the end farthest from each face counts. With a
    // half extent of 1 and ends at 0.2 and 0.6, leaving upwards takes 0.8 and downwards 1.6.
    const float up = h[axis] - std::min(a[axis], b[axis]);
    const float down = std::max(a[axis], b[axis]) + h[axis];
    if (up < push) {
      push = up;
      normal = glm::vec3(0.0f);
      normal[axis] = 1.0f;
    }
    if (down < push) {
      push = down;
      normal = glm::vec3(0.0f);
      normal[axis] = -1.0f;
    }
  }
  // The end farthest from the chosen face carries the contact. The radius is added to the depth
  // because the round surface must clear the face as well: a push of 0.8 and a radius of 0.5 give
  // -1.3.
  const glm::vec3 deepest = glm::dot(a, normal) < glm::dot(b, normal) ? a : b;
  sink.Add(toWorld(deepest), toWorld(deepest + normal * push), directionToWorld(normal), -push - core.radius);
}

void RoundAgainstTile(const RoundCore& core, const TriangleTileShape& tile, const btTransform& tileTransform,
                      float threshold, const ContactSink& sink) {
  const glm::vec3 a = ToGlm(tileTransform.invXform(ToBullet(core.a)));
  const glm::vec3 b = ToGlm(tileTransform.invXform(ToBullet(core.b)));
  // Widened by the threshold as well as the radius, so that the bounds test does not drop
  // triangles that are near enough for a contact but not yet touching.
  const glm::vec3 reach(core.radius + threshold);
  const glm::vec3 lo = glm::min(a, b) - reach, hi = glm::max(a, b) + reach;
  const glm::vec3 middle = 0.5f * (a + b);
  const auto toWorld = [&](glm::vec3 p) { return ToGlm(tileTransform * ToBullet(p)); };
  const auto directionToWorld = [&](glm::vec3 d) { return ToGlm(tileTransform.getBasis() * ToBullet(d)); };
  for (const TileTriangle& t : tile.triangles()) {
    if (glm::any(glm::greaterThan(t.min, hi)) || glm::any(glm::lessThan(t.max, lo))) continue;
    const PointPair nearest = ClosestPointsSegmentTriangle(a, b, t.a, t.b, t.c);
    const glm::vec3 gap = nearest.onFirst - nearest.onSecond;
    const float length = glm::length(gap);
    if (length - core.radius > threshold) continue;
    if (length > kTouching) {
      sink.Add(toWorld(nearest.onFirst), toWorld(nearest.onSecond), directionToWorld(gap / length), length - core.radius);
      continue;
    }
    // The core pierces the triangle: push it back to the side its middle is on.
    glm::vec3 normal = glm::normalize(glm::cross(t.b - t.a, t.c - t.a));
    if (glm::dot(middle - t.a, normal) < 0.0f) normal = -normal;
    const glm::vec3 deepest = glm::dot(a - t.a, normal) < glm::dot(b - t.a, normal) ? a : b;
    // With ends 0.7 above and 0.3 below the plane, the middle is above, so the lower end is pushed
    // up by 0.3; a radius of 0.5 makes the distance -0.8.
    const float push = -glm::dot(deepest - t.a, normal);
    sink.Add(toWorld(deepest), toWorld(deepest + normal * push), directionToWorld(normal), -push - core.radius);
  }
}

}  // namespace

btCollisionAlgorithm* RoundCollisionAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  // The memory comes from the dispatcher's pool, hence the placement new; it must go back to the
  // dispatcher after the destructor, not through delete.
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundCollisionAlgorithm));
  return new (memory) RoundCollisionAlgorithm(info, body0, body1, m_swapped);
}

// The dispatcher looks up pairs by ordered shape types, so a mixed pair needs an entry for each
// order. Two round shapes always use roundFirst, as either can play the first part. The concave
// type here is the one TriangleTileShape gives itself.
RoundCollisionAlgorithm::Registration::Registration(btCollisionDispatcher& dispatcher) {
  roundSecond.m_swapped = true;
  const int round[] = {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE};
  const int other[] = {BOX_SHAPE_PROXYTYPE, CUSTOM_CONCAVE_SHAPE_TYPE};
  for (const int r : round) {
    for (const int s : round) dispatcher.registerCollisionCreateFunc(r, s, &roundFirst);
    for (const int o : other) {
      dispatcher.registerCollisionCreateFunc(r, o, &roundFirst);
      dispatcher.registerCollisionCreateFunc(o, r, &roundSecond);
    }
  }
}

RoundCollisionAlgorithm::RoundCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {
  // A pair that should not collide gets no manifold, and the null pointer makes the other methods
  // do nothing.
  if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject()))
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

RoundCollisionAlgorithm::~RoundCollisionAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void RoundCollisionAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_) manifolds.push_back(manifold_);
}

void RoundCollisionAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
  if (!manifold_) return;
  // Must come before any contact is added, as the result writes into the manifold set here.
  result->setPersistentManifold(manifold_);
  const btCollisionObjectWrapper* round = swapped_ ? body1 : body0;
  const btCollisionObjectWrapper* other = swapped_ ? body0 : body1;
  const RoundCore core = CoreOf(*round->getCollisionShape(), round->getWorldTransform());
  const ContactSink sink{*result, swapped_, core.radius};
  const btCollisionShape& otherShape = *other->getCollisionShape();
  if (IsRound(otherShape)) {
    RoundAgainstRound(core, CoreOf(otherShape, other->getWorldTransform()),
                      round->getCollisionObject()->getUserIndex(), other->getCollisionObject()->getUserIndex(), sink);
  } else if (otherShape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    // The casts rest on the type alone: registration admits only round shapes, boxes and the
    // custom concave type, so whatever is neither round nor a box is taken for a tile.
    RoundAgainstBox(core, static_cast<const btBoxShape&>(otherShape), other->getWorldTransform(), sink);
  } else {
    // The triangles under a moving body change from step to step: start the manifold afresh,
    // as Bullet does for its own meshes.
    manifold_->clearManifold();
    RoundAgainstTile(core, static_cast<const TriangleTileShape&>(otherShape), other->getWorldTransform(),
                     manifold_->getContactBreakingThreshold(), sink);
  }
  // Sphere, capsule and box contacts persist between steps, so the old points are measured again
  // at the bodies' present transforms and those that have drifted apart are dropped.
  result->refreshContactPoints();
}

}  // namespace engine::detail
