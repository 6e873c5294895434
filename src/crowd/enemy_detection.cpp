#include "crowd/enemy_detection.h"

#include "flow/core/utils.h"
#include "platform/physics/physics_world.h"

namespace tc {

engine::Transform* EnemyDetection::GetTarget() {
  nearby_.clear();
  engine::PhysicsWorld::Of(world()).OverlapSphere(transform().position(), detectionRadius, soldiersMask, nearby_);
  if (nearby_.empty()) return nullptr;
  // The limit is far beyond any level: the nearest soldier in the sphere always wins.
  return Utils::GetClosestTransformInArray(transform(), Utils::ColliderToTransformArray(nearby_), 50000.0f);
}

}  // namespace tc
