#include "crowd/dig_sound.h"

#include <algorithm>

#include "crowd/raycaster.h"
#include "flow/core/play_trace.h"
#include "platform/core/world.h"

namespace tc {

void DigSound::Update() {
  const bool digging = raycaster && raycaster->isDigging();
  const float target = digging ? volume : 0.0f;
  const float change = volume * world().time().unscaledDeltaTime / fadeSeconds;
  level_ = level_ < target ? std::min(target, level_ + change) : std::max(target, level_ - change);
  if (digging && !scrape->isPlaying()) {
    scrape->Play();
    PlayTrace::Emit("dig", {{"scrape", true}});
  }
  scrape->SetVolume(level_);
  if (level_ == 0.0f && scrape->isPlaying()) {
    scrape->Stop();
    PlayTrace::Emit("dig", {{"scrape", false}});
  }
}

}  // namespace tc
