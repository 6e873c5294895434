#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine::detail {

// Contacts of a sphere or capsule with a sphere, capsule, box or triangle tile, found from the
// exact nearest points of the round shape's core segment. Bullet would run its general GJK for
// most of these pairs; crowds of capsules on boxes and along walls make that the largest cost.
class RoundCollisionAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  // Creates the algorithm; swapped means the round shape is the second object.
  struct CreateFunc final : public btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };
  // Both create functions; they must outlive the dispatcher's use of them.
  struct Registration {
    CreateFunc roundFirst;
    CreateFunc roundSecond;
    explicit Registration(btCollisionDispatcher& dispatcher);
  };

  RoundCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, bool swapped);
  ~RoundCollisionAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool swapped_;
};

}  // namespace engine::detail
