#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/round_collision_algorithm.h"
#include "platform/physics/internal/trigger_dispatcher.h"

namespace engine::detail {

// Lets two collision objects pair up when their layers collide, one of them can move, and they
// belong to different scene objects.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The Bullet objects behind one physics world, set up for crowds: exact round-shape contacts,
// triggers kept out of the contacts, and one solver batch for all islands.
class BulletScene {
 public:
  static constexpr int kSolverIterations = 10;

  BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  btDiscreteDynamicsWorld& dynamics() { return dynamics_; }
  TriggerDispatcher& dispatcher() { return dispatcher_; }

 private:
  btDefaultCollisionConfiguration configuration_;
  TriggerDispatcher dispatcher_{&configuration_};
  RoundCollisionAlgorithm::Registration roundContacts_{dispatcher_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  PairFilter filter_;
};

}  // namespace engine::detail
