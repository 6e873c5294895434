#pragma once
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "platform/core/world.h"

namespace engine::detail {

// Finds the body–trigger pairs that began to overlap in a step. Bullet has no such event: after
// each step the pairs whose contacts really touch (distance ≤ 0; bounds alone meet too early) are
// compared with those of the step before.
class TriggerTracker {
 public:
  // The pairs that touch now and did not in the previous step, ordered by body, then trigger.
  std::vector<TriggerContact> Update(btCollisionDispatcher& dispatcher);

 private:
  struct Pair {
    std::uint64_t bodySerial, triggerSerial;
    ObjectRef body, trigger;
    bool operator<(const Pair& o) const {
      return bodySerial != o.bodySerial ? bodySerial < o.bodySerial : triggerSerial < o.triggerSerial;
    }
    bool operator==(const Pair& o) const { return bodySerial == o.bodySerial && triggerSerial == o.triggerSerial; }
  };
  std::vector<Pair> previous_, current_;
};

}  // namespace engine::detail
