#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine {

// One playing channel of a backend, owned by one audio source.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  // Starts the clip from its beginning, cutting off whatever played before; a looping clip plays
  // round and round until stopped.
  virtual void Play(const AudioClip& clip, bool loop) = 0;
  virtual void Stop() = 0;
  // Playing until the clip's end has been reached at the pitches it was played with (a loop's
  // until it is stopped).
  virtual bool isPlaying() const = 0;
  // Playback speed: 2 plays twice as fast (and an octave higher).
  virtual void SetPitch(float pitch) = 0;
  // 0 (silent, still playing) to 1.
  virtual void SetVolume(float volume) = 0;
};

// Where sound goes: the null backend off the device and in tests, OpenAL with a window.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;

  // The sound switch: a muted backend plays every voice silently (they still play, and end, as
  // they would aloud).
  void SetMuted(bool muted) {
    muted_ = muted;
    ApplyMuted(muted);
  }
  bool muted() const { return muted_; }

 protected:
  virtual void ApplyMuted(bool /*muted*/) {}

 private:
  bool muted_ = false;
};

}  // namespace engine
