/*
 * Steps an owner along a straight path, computing each point afresh from the elapsed game time, so
 * uneven frames add up no error; subclasses decide only where the point is written.
 */
#include "platform/core/tween.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {
namespace {

// OutQuad starts fast and slows down: t = 0.5 gives 0.75.
float Ease(TweenEase ease, float t) { return ease == TweenEase::OutQuad ? t * (2.0f - t) : t; }

}  // namespace

Tween::Tween(ObjectRef owner, Path path, std::function<void()> onComplete, const Time& time)
    : Scheduled(owner, time.frameCount), path_(path), startTime_(time.time), onComplete_(std::move(onComplete)) {}

bool Tween::Run(GameObject& owner, const Time& time) {
  const double elapsed = time.time - startTime_;
  // A zero duration completes on the first run, so the division below is not reached.
  const bool complete = elapsed + Time::kWaitSlack >= path_.duration;
  const float t = complete ? 1.0f : static_cast<float>(elapsed / path_.duration);
  Apply(owner, path_.from + (path_.to - path_.from) * Ease(path_.ease, t));
  if (!complete) return true;
  Finish();
  if (onComplete_) {
    const auto onComplete = std::move(onComplete_);
    onComplete();
  }
  return false;
}

void LocalYTween::Apply(GameObject& owner, glm::vec3 point) { owner.transform().SetLocalPosition(point); }

void PositionTween::Apply(GameObject& owner, glm::vec3 point) { owner.transform().SetPosition(point); }

}  // namespace engine
