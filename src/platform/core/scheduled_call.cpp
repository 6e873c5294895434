/*
 * Fixes the due moment in game time at construction, then runs the action once and reports itself
 * finished.
 */
#include "platform/core/scheduled_call.h"

#include "platform/core/time.h"

namespace engine {

ScheduledCall::ScheduledCall(ObjectRef owner, float seconds, std::function<void()> action, const Time& time)
    : Scheduled(owner, time.frameCount), due_(time.time + seconds), action_(std::move(action)) {}

bool ScheduledCall::WaitIsOver(const Time& time) const { return time.time + Time::kWaitSlack >= due_; }

bool ScheduledCall::Run(GameObject& /*owner*/, const Time& /*time*/) {
  Finish();
  if (action_) {
    // Moved into a local so that whatever the action captured is released when this call returns.
    const auto action = std::move(action_);
    action();
  }
  return false;
}

}  // namespace engine
