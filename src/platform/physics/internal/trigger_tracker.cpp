/*
 * Narrows the dispatcher's pairs to shapes that really touch, then reports those missing from the
 * previous call. Each call replaces the remembered set, so it belongs once after every step.
 */
#include "platform/physics/internal/trigger_tracker.h"

#include <algorithm>

#include "platform/physics/internal/collider_entry.h"
#include "platform/physics/internal/shape_overlap.h"

namespace engine::detail {

std::vector<TriggerTracker::Pair> TriggerTracker::Update(const TriggerDispatcher& dispatcher, btCollisionWorld& world) {
  current_.clear();
  for (const auto& [part0, part1] : dispatcher.triggerPairs()) {
    if (!ShapesTouch(*part0, *part1, world)) continue;
    const ColliderEntry* a = part0->entry;
    const ColliderEntry* b = part1->entry;
    // Between two triggers, the earlier one counts as the body.
    const bool aIsTrigger = a->trigger && (!b->trigger || a->serial > b->serial);
    const ColliderEntry* body = aIsTrigger ? b : a;
    const ColliderEntry* trigger = aIsTrigger ? a : b;
    current_.push_back({body->serial, trigger->serial, body->object, trigger->object, body->collider, trigger->collider});
  }
  // Several tiles of one mesh can yield the same two serials; sorting puts them side by side for
  // unique and prepares the merge below.
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

  std::vector<Pair> began;
  auto before = previous_.begin();
  // Both lists are sorted, so one forward walk is enough: (1,5), (2,5) before and (2,5), (3,5) now
  // leave only (3,5).
  for (const Pair& pair : current_) {
    while (before != previous_.end() && *before < pair) ++before;
    if (before == previous_.end() || !(*before == pair)) began.push_back(pair);
  }
  std::swap(previous_, current_);
  return began;
}

}  // namespace engine::detail
