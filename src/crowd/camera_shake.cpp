#include "crowd/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace tc {

CameraShake::ShakeRequest CameraShake::shakeRequest{engine::kResetBetweenWorlds};

void CameraShake::Awake() { shakeRequest.Subscribe<&CameraShake::StartShake>(*this); }

void CameraShake::StartShake() {
  if (left_ <= 0.0f) {
    const glm::vec3 position = transform().position();
    rest_ = {position.x, position.y};
  }
  left_ = seconds;
}

void CameraShake::Update() {
  if (left_ <= 0.0f) return;
  left_ = std::max(0.0f, left_ - world().time().deltaTime);
  // Two fast waves of different rates rather than random numbers, so a shake never changes what
  // the game's random draws give; the last frame puts the camera back exactly.
  const float t = seconds - left_;
  const float strength = seconds > 0.0f ? amplitude * left_ / seconds : 0.0f;
  const glm::vec2 offset = strength * glm::vec2(std::sin(t * 97.0f), std::cos(t * 71.0f));
  glm::vec3 position = transform().position();
  position.x = rest_.x + offset.x;
  position.y = rest_.y + offset.y;
  transform().SetPosition(position);
}

}  // namespace tc
