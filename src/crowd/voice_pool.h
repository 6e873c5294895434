#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tc {

// Interchangeable sources of one sound for happenings that come many at once (a crowd falling
// together): a new sound starts only on a silent source and only a little after the last start,
// so many at once make a quick patter instead of one loud wall of the same sound.
class VoicePool : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioSource>> voices;
  float minimumGap = 0.07f;  // real seconds between two starts
  // Starts take these pitches in turn, so repeats do not sound the same.
  std::vector<float> pitches{1.0f};

  // Starts the sound on a silent source, unless one started too recently or none is silent.
  void Play();

 private:
  double lastStart_ = 0.0;
  bool started_ = false;
  std::size_t nextPitch_ = 0;
};

}  // namespace tc
