#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_binding.h"
#include "platform/core/world.h"

namespace engine {

AudioVoice& AudioSource::voice() {
  if (!voice_) {
    backend_ = AudioBinding::Current(world());
    voice_ = backend_->CreateVoice();
    voice_->SetPitch(pitch_);
    ApplyVolume();
  }
  return *voice_;
}

void AudioSource::Play() {
  if (clip) voice().Play(*clip, loop);
}

void AudioSource::Stop() {
  if (voice_) voice_->Stop();
}

bool AudioSource::isPlaying() const { return voice_ && voice_->isPlaying(); }

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (voice_) voice_->SetPitch(pitch_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() const {
  // Mute leaves volume_ untouched, so unmuting restores it.
  if (voice_) voice_->SetVolume(mute_ ? 0.0f : volume_);
}

}  // namespace engine
