#include "platform/physics/internal/trigger_tracker.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/internal/collider_entry.h"

namespace engine::detail {
namespace {

bool Touching(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() <= 0.0f) return true;
  return false;
}

}  // namespace

std::vector<TriggerContact> TriggerTracker::Update(btCollisionDispatcher& dispatcher) {
  current_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    if (object0.hasContactResponse() && object1.hasContactResponse()) continue;
    if (!Touching(manifold)) continue;
    const ColliderEntry* a = PartOf(object0).entry;
    const ColliderEntry* b = PartOf(object1).entry;
    // Between two triggers, the earlier one counts as the body.
    const bool aIsTrigger = a->trigger && (!b->trigger || a->serial > b->serial);
    const ColliderEntry* body = aIsTrigger ? b : a;
    const ColliderEntry* trigger = aIsTrigger ? a : b;
    current_.push_back({body->serial, trigger->serial, body->object, trigger->object});
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

  std::vector<TriggerContact> began;
  auto before = previous_.begin();
  for (const Pair& pair : current_) {
    while (before != previous_.end() && *before < pair) ++before;
    if (before == previous_.end() || !(*before == pair)) began.push_back({pair.body, pair.trigger});
  }
  std::swap(previous_, current_);
  return began;
}

}  // namespace engine::detail
