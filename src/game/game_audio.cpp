/*
 * Picks the sound backend, binds it to the world and sends haptic pulses to the debug log for as
 * long as the object lives.
 */
#include "game/game_audio.h"

#include "platform/audio/haptics.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace tc {

GameAudio::GameAudio(const engine::World& world, bool wantDevice) {
  if (wantDevice) {
    backend_ = engine::OpenAlAudioBackend::Open(engine::Resources().PathOf("audio"));
    audible_ = backend_ != nullptr;
    if (!backend_) engine::Log("audio: no sound device opens; the game plays silently");
  }
  // Reached both when no device was wanted and when none opened, so backend() can dereference
  // without a check.
  if (!backend_) backend_ = std::make_shared<engine::NullAudioBackend>(world);
  binding_.emplace(world, backend_);
  engine::Haptics::SetActuator([] { engine::LogDebug("haptics: light impact"); });
}

GameAudio::~GameAudio() { engine::Haptics::SetActuator({}); }

}  // namespace tc
