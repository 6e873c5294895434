#pragma once
#include <memory>
#include <optional>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_binding.h"
#include "platform/core/world.h"

namespace tc {

// The game's sound and vibration for one front end's world: the sound device (OpenAL) when the
// front end wants one and it opens, else the silent backend, said in one log line; and the
// desktop's stand-in for vibration, a debug log line per pulse. Made before the game scene
// starts and ended before the world; the device closes once the world's sources are gone too.
class GameAudio {
 public:
  GameAudio(const engine::World& world, bool wantDevice);
  ~GameAudio();
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // Sound goes to the device (not the silent backend).
  bool audible() const { return audible_; }
  engine::AudioBackend& backend() const { return *backend_; }

 private:
  std::shared_ptr<engine::AudioBackend> backend_;
  bool audible_ = false;
  std::optional<engine::AudioBinding> binding_;
};

}  // namespace tc
