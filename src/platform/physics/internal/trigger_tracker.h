#pragma once
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/core/object_ref.h"
#include "platform/physics/internal/trigger_dispatcher.h"

namespace engine {
class Collider;
}

namespace engine::detail {

// Finds the body–trigger pairs that began to overlap in a step. Bullet has no such event: after
// each step the trigger pairs whose shapes really touch (bounds alone meet too early) are
// compared with those of the step before.
class TriggerTracker {
 public:
  // A body and a trigger that touch, named by collider and by the registration it had then.
  struct Pair {
    std::uint64_t bodySerial, triggerSerial;
    ObjectRef body, trigger;
    const Collider* bodyCollider;
    const Collider* triggerCollider;
    bool operator<(const Pair& o) const {
      return bodySerial != o.bodySerial ? bodySerial < o.bodySerial : triggerSerial < o.triggerSerial;
    }
    bool operator==(const Pair& o) const { return bodySerial == o.bodySerial && triggerSerial == o.triggerSerial; }
  };

  // The pairs that touch now and did not in the previous step, ordered by body, then trigger.
  std::vector<Pair> Update(const TriggerDispatcher& dispatcher, btCollisionWorld& world);

 private:
  std::vector<Pair> previous_, current_;
};

}  // namespace engine::detail
