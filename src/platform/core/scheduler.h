#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/routine.h"
#include "platform/core/scheduled.h"
#include "platform/core/tween.h"

namespace engine {

class ObjectTable;

// Waiting routines, delayed calls and tweens of one world, run in start order once their wait is
// over; each ends with its owner.
class Scheduler {
 public:
  Scheduler(const Time& time, const ObjectTable& objects) : time_(time), objects_(objects) {}

  // Runs the body at once up to its first wait, like a direct call; the scheduler resumes it later.
  RoutineId StartRoutine(Component& owner, Routine routine);
  // Stops a routine or a tween.
  void Stop(std::uint64_t id);
  void StopRoutinesOf(const Component& owner);
  TweenId CallAfter(GameObject& owner, float seconds, std::function<void()> action);
  TweenId MoveLocalY(GameObject& target, float y, float duration, TweenEase ease);
  TweenId Move(GameObject& target, glm::vec3 position, float duration, std::function<void()> onComplete,
               TweenEase ease);

  // Runs what is due, in start order; what these start waits for a later frame.
  void RunDue();
  // Forgets everything whose owner is gone.
  void DropOrphans();
  void Clear() { entries_.clear(); }

 private:
  std::uint64_t Add(std::unique_ptr<Scheduled> entry);

  const Time& time_;
  const ObjectTable& objects_;
  std::vector<std::unique_ptr<Scheduled>> entries_;  // start order
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
