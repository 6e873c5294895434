#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tc {

// The win's sounds: a note for every star the win panel shows, each higher than the last, and
// the jingle as the panel appears.
class WinSounds : public engine::Component {
 public:
  // One source per star, so a star's note rings on under the next one.
  std::vector<engine::Ref<engine::AudioSource>> starSounds;
  // The pitch of each star's note in turn (the last one serves any star beyond).
  std::vector<float> starPitches;
  engine::Ref<engine::AudioSource> winJingle;

  void PlayStar(int index);
  void PlayJingle();

 protected:
  void Awake() override;
};

}  // namespace tc
