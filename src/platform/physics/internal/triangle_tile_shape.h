#pragma once
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include "platform/physics/internal/triangle_tile.h"

namespace engine::detail {

// A Bullet concave shape over one tile's triangles (shared with the tiling, never copied). Tiles
// are small, so a pass over their triangles' bounds is cheaper than building a tree for them.
class TriangleTileShape final : public btConcaveShape {
 public:
  explicit TriangleTileShape(const TriangleTile& tile);

  const std::vector<TileTriangle>& triangles() const { return *triangles_; }

  void getAabb(const btTransform& transform, btVector3& aabbMin, btVector3& aabbMax) const override;
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;
  void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
  void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
  const btVector3& getLocalScaling() const override { return scaling_; }
  const char* getName() const override { return "TriangleTile"; }

 private:
  std::shared_ptr<const std::vector<TileTriangle>> triangles_;
  btVector3 min_, max_;
  btVector3 scaling_{1, 1, 1};
};

}  // namespace engine::detail
