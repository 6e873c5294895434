/*
 * Alternates between resuming a routine and arming the wait it stopped at, until the body ends.
 * The constructor reads that wait at once, so the routine must already be suspended at one.
 */
#include "platform/core/scheduled_routine.h"

#include "platform/core/time.h"

namespace engine {

ScheduledRoutine::ScheduledRoutine(ObjectRef owner, const Component& component, Routine routine, const Time& time)
    : Scheduled(owner, time.frameCount), component_(&component), routine_(std::move(routine)) {
  Arm(time);
}

bool ScheduledRoutine::Run(GameObject& /*owner*/, const Time& time) {
  // A finished routine has no next wait to arm, so false goes back and the scheduler drops the
  // entry.
  if (!routine_.Resume()) return false;
  Arm(time);
  return true;
}

void ScheduledRoutine::Arm(const Time& time) {
  wait_ = routine_.wait();
  // Moving the start frame means a routine resumed in frame 7 is due in frame 8 at the earliest.
  Restart(time.frameCount);
  switch (wait_.kind) {
    case RoutineWait::Kind::NextFrame: due_ = 0.0; break;
    // A wait of 2 armed at game time 10 is due at 12.
    case RoutineWait::Kind::GameSeconds: due_ = time.time + wait_.seconds; break;
    case RoutineWait::Kind::RealSeconds: due_ = time.unscaledTime + wait_.seconds; break;
  }
}

bool ScheduledRoutine::WaitIsOver(const Time& time) const {
  switch (wait_.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameSeconds: return time.time + Time::kWaitSlack >= due_;
    case RoutineWait::Kind::RealSeconds: return time.unscaledTime + Time::kWaitSlack >= due_;
  }
  return false;
}

}  // namespace engine
