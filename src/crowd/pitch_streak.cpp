#include "crowd/pitch_streak.h"

#include <algorithm>

#include "platform/core/world.h"

namespace tc {

float PitchStreak::Next() {
  const double now = world().time().unscaledTime;
  if (count_ > 0 && now - last_ > window) count_ = 0;
  const float pitch = 1.0f + step * static_cast<float>(std::min(count_, maxSteps));
  ++count_;
  last_ = now;
  return pitch;
}

}  // namespace tc
