#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine::detail {

struct ShapePart;

// Whether two parts' shapes touch or overlap where they stand now. Spheres and capsules against
// spheres, capsules, boxes and triangle tiles are tested exactly; other pairs ask Bullet.
bool ShapesTouch(const ShapePart& a, const ShapePart& b, btCollisionWorld& world);

}  // namespace engine::detail
