#include "platform/audio/null_audio_backend.h"

#include <algorithm>

#include "platform/core/world.h"

namespace engine {
namespace {

// Tracks how far into its clip a voice has got, in seconds of the clip; the position moves at
// the pitch's rate through the world's real time.
class NullAudioVoice : public AudioVoice {
 public:
  explicit NullAudioVoice(const World& world) : world_(world) {}

  void Play(const AudioClip& clip, bool loop) override {
    length_ = clip.length;
    loop_ = loop;
    position_ = 0.0;
    since_ = Now();
    playing_ = true;
  }
  void Stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_ && (loop_ || Position() < length_); }
  void SetPitch(float pitch) override {
    position_ = Position();
    since_ = Now();
    pitch_ = pitch;
  }
  void SetVolume(float /*volume*/) override {}

 private:
  double Now() const { return world_.time().unscaledTime; }
  // A pitch below zero would run the clip backwards; the clip then holds still instead.
  double Position() const { return position_ + (Now() - since_) * std::max(pitch_, 0.0f); }

  const World& world_;
  double length_ = 0.0;
  double position_ = 0.0;
  double since_ = 0.0;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace

std::unique_ptr<AudioVoice> NullAudioBackend::CreateVoice() { return std::make_unique<NullAudioVoice>(world_); }

}  // namespace engine
