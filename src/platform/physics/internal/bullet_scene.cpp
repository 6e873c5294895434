#include "platform/physics/internal/bullet_scene.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/internal/collider_entry.h"

namespace engine::detail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
      !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
    return false;
  const auto& object0 = *static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto& object1 = *static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (object0.isStaticObject() && object1.isStaticObject()) return false;
  return PartOf(object0).entry->object != PartOf(object1).entry->object;
}

BulletScene::BulletScene() {
  dynamics_.setGravity(btVector3(0, -9.81f, 0));
  dynamics_.getPairCache()->setOverlapFilterCallback(&filter_);
  dynamics_.getSolverInfo().m_numIterations = kSolverIterations;
  // Static objects are moved only by the physics world, which updates their bounds itself.
  dynamics_.setForceUpdateAllAabbs(false);
  // Islands matter for sleeping, which these bodies never do; one batch saves sorting them.
  dynamics_.getSimulationIslandManager()->setSplitIslands(false);
  // Leaves stretched half a body ahead of its motion: a running crowd re-sorts its tree less often.
  broadphase_.m_prediction = 0.5f;
}

}  // namespace engine::detail
