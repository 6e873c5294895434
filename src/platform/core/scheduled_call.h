#pragma once
#include <functional>

#include "platform/core/scheduled.h"

namespace engine {

// An action called once after a delay in game seconds, unless its owner is gone by then.
class ScheduledCall : public Scheduled {
 public:
  ScheduledCall(ObjectRef owner, float seconds, std::function<void()> action, const Time& time);

  bool Run(GameObject& owner, const Time& time) override;

 private:
  bool WaitIsOver(const Time& time) const override;

  double due_;
  std::function<void()> action_;
};

}  // namespace engine
