#pragma once
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/glm.hpp>

#include "platform/physics/internal/ray_tests.h"

namespace engine::detail {

// The segment and radius of a sphere (both ends alike) or an upright capsule, in world space.
struct RoundCore {
  glm::vec3 a, b;
  float radius;
};

bool IsRound(const btCollisionShape& shape);
RoundCore CoreOf(const btCollisionShape& shape, const btTransform& transform);

// Exact geometry of one collision object, as the queries see it: the shapes' real surfaces, not
// Bullet's margins or bounding boxes.
// Distance from the point to the surface of a sphere or capsule; 0 when the point is inside.
float DistanceToSurface(const RoundCore& core, glm::vec3 point);
// The same for a box or a triangle tile.
float DistanceToSurface(const btCollisionObject& object, glm::vec3 point);
// The first surface the ray (unit direction, world space) meets, no farther than maxDistance.
std::optional<RayContact> CastRay(const RoundCore& core, glm::vec3 origin, glm::vec3 direction, float maxDistance);
// The same for a box or a triangle tile.
std::optional<RayContact> CastRay(const btCollisionObject& object, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance);

}  // namespace engine::detail
