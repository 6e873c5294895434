#pragma once
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine::detail {

struct ShapePart;

// A dispatcher that leaves pairs with a trigger out of the contact work and lists them instead:
// trigger overlaps are tested after the step, where the bodies have moved to (no contacts to
// solve, no step of delay), and the solver never sees a trigger.
class TriggerDispatcher final : public btCollisionDispatcher {
 public:
  explicit TriggerDispatcher(btCollisionConfiguration* configuration);

  // The trigger pairs whose bounds met in the last dispatch.
  const std::vector<std::pair<const ShapePart*, const ShapePart*>>& triggerPairs() const { return triggerPairs_; }
  void ForgetTriggerPairs() { triggerPairs_.clear(); }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  std::vector<std::pair<const ShapePart*, const ShapePart*>> triggerPairs_;
};

}  // namespace engine::detail
