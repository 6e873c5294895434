#pragma once
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {

// Plays a clip on its object through the world's audio backend (AudioBinding). Disabling the
// component stops it.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  // Plays the clip round and round until stopped (music, a sound held while something lasts).
  bool loop = false;
  // Starts playing by itself before its object's first frame.
  bool playOnStart = false;

  // Plays the clip from its start (a playing clip restarts); without a clip nothing plays.
  void Play();
  void Stop();
  bool isPlaying() const;

  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // Clamped to [0, 1].
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // A muted source keeps playing, silently.
  bool mute() const { return mute_; }
  void SetMute(bool mute);

 protected:
  void Start() override {
    if (playOnStart) Play();
  }
  void OnDisable() override { Stop(); }

 private:
  AudioVoice& voice();
  void ApplyVolume() const;

  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  bool mute_ = false;
  // Made on first use, from the world's backend, which the source keeps alive for its voice.
  std::shared_ptr<AudioBackend> backend_;
  std::unique_ptr<AudioVoice> voice_;
};

}  // namespace engine
