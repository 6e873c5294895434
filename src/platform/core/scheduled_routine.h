#pragma once
#include "platform/core/routine.h"
#include "platform/core/scheduled.h"

namespace engine {

// A waiting routine between two of its waits.
class ScheduledRoutine : public Scheduled {
 public:
  // The routine has run up to its first wait already.
  ScheduledRoutine(ObjectRef owner, const Component& component, Routine routine, const Time& time);

  bool Run(GameObject& owner, const Time& time) override;
  const Component* ownerComponent() const override { return component_; }

 private:
  bool WaitIsOver(const Time& time) const override;
  void Arm(const Time& time);

  const Component* component_;
  Routine routine_;
  RoutineWait wait_{};
  double due_ = 0.0;
};

}  // namespace engine
