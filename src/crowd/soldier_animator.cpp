#include "crowd/soldier_animator.h"

#include <algorithm>

namespace tc {

void SoldierAnimator::ManageAnimation(float velocity) {
  const float motion = std::clamp(lastVelocity + 0.1f * (velocity / 3.0f - lastVelocity), 0.0f, 1.0f);
  animator->SetFloat("Motion", motion);
  // The raw speed is kept, not the blended value: the next frame blends from it.
  lastVelocity = velocity;
}

}  // namespace tc
