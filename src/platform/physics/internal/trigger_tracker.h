#pragma once
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/core/world.h"
#include "platform/physics/internal/trigger_dispatcher.h"

namespace engine::detail {

// Finds the body–trigger pairs that began to overlap in a step. Bullet has no such event: after
// each step the trigger pairs whose shapes really touch (bounds alone meet too early) are
// compared with those of the step before.
class TriggerTracker {
 public:
  // The pairs that touch now and did not in the previous step, ordered by body, then trigger.
  std::vector<TriggerContact> Update(const TriggerDispatcher& dispatcher, btCollisionWorld& world);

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
