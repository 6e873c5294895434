/*
 * Presents a tile's triangles to Bullet as a custom concave shape. Bullet first asks for the world
 * bounds, then passes a box in the shape's local space and receives each triangle whose own bounds
 * meet it. The walk dereferences the triangle list, so a tile must have one, even if empty.
 */
#include "platform/physics/internal/triangle_tile_shape.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/internal/bullet_convert.h"

namespace engine::detail {

TriangleTileShape::TriangleTileShape(const TriangleTile& tile)
    : triangles_(tile.triangles), min_(ToBullet(tile.min)), max_(ToBullet(tile.max)) {
  m_shapeType = CUSTOM_CONCAVE_SHAPE_TYPE;
}

void TriangleTileShape::getAabb(const btTransform& transform, btVector3& aabbMin, btVector3& aabbMax) const {
  btTransformAabb(min_, max_, getMargin(), transform, aabbMin, aabbMax);
}

void TriangleTileShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) const {
  const glm::vec3 lo = ToGlm(aabbMin), hi = ToGlm(aabbMax);
  const std::vector<TileTriangle>& all = *triangles_;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const TileTriangle& t = all[i];
    if (glm::any(glm::greaterThan(t.min, hi)) || glm::any(glm::lessThan(t.max, lo))) continue;
    // The corners stay in local space, and the index identifies the triangle within this tile.
    btVector3 corners[3] = {ToBullet(t.a), ToBullet(t.b), ToBullet(t.c)};
    callback->processTriangle(corners, 0, static_cast<int>(i));
  }
}

// Bullet turns a zero inertia component into zero inverse inertia, so torques do not turn such a
// body.
void TriangleTileShape::calculateLocalInertia(btScalar, btVector3& inertia) const { inertia.setZero(); }

}  // namespace engine::detail
