#include "crowd/landing_squash.h"

#include <algorithm>

#include "platform/core/world.h"

namespace tc {

void LandingSquash::Start() { Apply(); }

void LandingSquash::Update() {
  if (elapsed_ >= seconds) return;
  elapsed_ += world().time().deltaTime;
  Apply();
}

void LandingSquash::Apply() {
  const float t = seconds > 0.0f ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f;
  const glm::vec2 shape = glm::mix(squash, glm::vec2(1.0f), t);
  transform().SetLocalScale({shape.x, shape.y, shape.x});
}

}  // namespace tc
