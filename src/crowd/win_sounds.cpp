#include "crowd/win_sounds.h"

#include <algorithm>

#include "flow/core/level_events.h"

namespace tc {

void WinSounds::Awake() {
  LevelEvents::onStarShown.Subscribe<&WinSounds::PlayStar>(*this);
  LevelEvents::onWinShown.Subscribe<&WinSounds::PlayJingle>(*this);
}

void WinSounds::PlayStar(int index) {
  if (starSounds.empty() || index < 0) return;
  engine::AudioSource& star = *starSounds[std::min<std::size_t>(index, starSounds.size() - 1)];
  if (!starPitches.empty()) star.SetPitch(starPitches[std::min<std::size_t>(index, starPitches.size() - 1)]);
  star.Play();
}

void WinSounds::PlayJingle() {
  if (winJingle) winJingle->Play();
}

}  // namespace tc
