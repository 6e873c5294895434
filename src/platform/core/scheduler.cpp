/*
 * Owns the waiting routines, delayed calls and tweens in one list and runs those that are due, in
 * the order they were added. Stopping only marks an entry as finished; RunDue removes it after its
 * loop, so running entries can stop others or add new ones.
 */
#include "platform/core/scheduler.h"

#include "platform/core/game_object.h"
#include "platform/core/object_table.h"
#include "platform/core/scheduled_call.h"
#include "platform/core/scheduled_routine.h"

namespace engine {

std::uint64_t Scheduler::Add(std::unique_ptr<Scheduled> entry) {
  entry->id = ++lastId_;
  entries_.push_back(std::move(entry));
  return lastId_;
}

RoutineId Scheduler::StartRoutine(Component& owner, Routine routine) {
  // A routine that ends before its first wait is not stored; its id matches no entry, so stopping
  // it does nothing.
  if (!routine.Resume()) return ++lastId_;
  return Add(std::make_unique<ScheduledRoutine>(owner.gameObject().ref(), owner, std::move(routine), time_));
}

void Scheduler::Stop(std::uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) e->Finish();
}

void Scheduler::StopRoutinesOf(const Component& owner) {
  for (auto& e : entries_)
    if (e->ownerComponent() == &owner) e->Finish();
}

TweenId Scheduler::CallAfter(GameObject& owner, float seconds, std::function<void()> action) {
  return Add(std::make_unique<ScheduledCall>(owner.ref(), seconds, std::move(action), time_));
}

TweenId Scheduler::MoveLocalY(GameObject& target, float y, float duration, TweenEase ease) {
  // The path starts from where the object is now, and only y differs at its end.
  const glm::vec3 from = target.transform().localPosition();
  return Add(std::make_unique<LocalYTween>(target.ref(), Tween::Path{from, {from.x, y, from.z}, duration, ease},
                                           nullptr, time_));
}

TweenId Scheduler::Move(GameObject& target, glm::vec3 position, float duration, std::function<void()> onComplete,
                        TweenEase ease) {
  return Add(std::make_unique<PositionTween>(
      target.ref(), Tween::Path{target.transform().position(), position, duration, ease}, std::move(onComplete), time_));
}

void Scheduler::RunDue() {
  // Entries added while this loop runs lie beyond count and wait for a later call. Indexing is
  // needed because adding may reallocate the vector; the entries themselves stay in place behind
  // their pointers.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Scheduled& e = *entries_[i];
    if (e.finished() || !e.IsDue(time_)) continue;
    // The owner is looked up just before each run, since an earlier entry may have ended it.
    GameObject* owner = objects_.Resolve(e.owner());
    if (!owner || !e.Run(*owner, time_)) e.Finish();
  }
  std::erase_if(entries_, [](const std::unique_ptr<Scheduled>& e) { return e->finished(); });
}

// Erases at once, unlike Stop, so it must not be called from inside an entry that RunDue is
// running.
void Scheduler::DropOrphans() {
  std::erase_if(entries_, [this](const std::unique_ptr<Scheduled>& e) { return !objects_.Resolve(e->owner()); });
}

}  // namespace engine
