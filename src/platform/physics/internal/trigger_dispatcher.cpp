/*
 * Splits the pairs Bullet dispatches: two objects with contact response get the usual contact
 * work, while a pair with a trigger is only listed for a later overlap test.
 */
#include "platform/physics/internal/trigger_dispatcher.h"

#include "platform/physics/internal/collider_entry.h"

namespace engine::detail {

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
  setNearCallback(&NearCallback);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (object0->hasContactResponse() && object1->hasContactResponse()) {
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // defaultNearCallback makes this check itself, so the trigger branch must repeat it; it rejects,
  // among others, pairs whose objects are both inactive.
  if (dispatcher.needsCollision(object0, object1))
    static_cast<TriggerDispatcher&>(dispatcher).triggerPairs_.emplace_back(&PartOf(*object0), &PartOf(*object1));
}

}  // namespace engine::detail
