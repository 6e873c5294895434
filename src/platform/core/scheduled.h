#pragma once
#include <cstdint>

#include "platform/core/object_ref.h"

namespace engine {

class Component;
class GameObject;
struct Time;

// Something the scheduler runs once its wait is over: a waiting routine, a delayed call or a
// tween. It belongs to an object and ends with it; it is never due in the frame it began.
class Scheduled {
 public:
  Scheduled(ObjectRef owner, long startFrame) : owner_(owner), startFrame_(startFrame) {}
  virtual ~Scheduled() = default;
  Scheduled(const Scheduled&) = delete;
  Scheduled& operator=(const Scheduled&) = delete;

  bool IsDue(const Time& time) const;
  // One due step for its live owner; returns false once it is finished.
  virtual bool Run(GameObject& owner, const Time& time) = 0;
  // The component a routine belongs to (nothing for tweens and delayed calls).
  virtual const Component* ownerComponent() const { return nullptr; }

  std::uint64_t id = 0;
  ObjectRef owner() const { return owner_; }
  bool finished() const { return finished_; }
  void Finish() { finished_ = true; }

 protected:
  // Whether the wait is over, asked only after the frame it began in.
  virtual bool WaitIsOver(const Time& /*time*/) const { return true; }
  void Restart(long frame) { startFrame_ = frame; }

 private:
  ObjectRef owner_;
  long startFrame_;
  bool finished_ = false;
};

}  // namespace engine
