#pragma once
#include "platform/audio/audio_backend.h"

namespace engine {

class World;

// Plays nothing but keeps time as a device would: a voice plays for its clip's length divided by
// the pitch, counted in the world's real (unscaled) time, so headless runs hear "is playing"
// exactly as the game would on a phone. The world must outlive its voices.
class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(const World& world) : world_(world) {}
  std::unique_ptr<AudioVoice> CreateVoice() override;

 private:
  const World& world_;
};

}  // namespace engine
