#pragma once
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/core/scheduled.h"

namespace engine {

enum class TweenEase { Linear, OutQuad };
using TweenId = std::uint64_t;

// A move from one point to another over a duration in game seconds, stepped once per frame, with
// an optional call when it arrives.
class Tween : public Scheduled {
 public:
  struct Path {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float duration = 0.0f;
    TweenEase ease = TweenEase::OutQuad;
  };
  Tween(ObjectRef owner, Path path, std::function<void()> onComplete, const Time& time);

  bool Run(GameObject& owner, const Time& time) override;

 protected:
  // Puts the owner at a point of the path.
  virtual void Apply(GameObject& owner, glm::vec3 point) = 0;

 private:
  Path path_;
  double startTime_;
  std::function<void()> onComplete_;
};

// Moves the owner's local Y (its local X and Z stay where they were at the start).
class LocalYTween : public Tween {
 public:
  using Tween::Tween;

 private:
  void Apply(GameObject& owner, glm::vec3 point) override;
};

// Moves the owner's world position.
class PositionTween : public Tween {
 public:
  using Tween::Tween;

 private:
  void Apply(GameObject& owner, glm::vec3 point) override;
};

}  // namespace engine
