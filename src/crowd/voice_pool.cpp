#include "crowd/voice_pool.h"

#include <algorithm>

#include "platform/core/world.h"

namespace tc {

void VoicePool::Play() {
  const double now = world().time().unscaledTime;
  if (started_ && now - lastStart_ < minimumGap) return;
  const auto silent = std::find_if(voices.begin(), voices.end(), [](const auto& v) { return !v->isPlaying(); });
  if (silent == voices.end()) return;
  if (!pitches.empty()) {
    (*silent)->SetPitch(pitches[nextPitch_ % pitches.size()]);
    ++nextPitch_;
  }
  (*silent)->Play();
  lastStart_ = now;
  started_ = true;
}

}  // namespace tc
