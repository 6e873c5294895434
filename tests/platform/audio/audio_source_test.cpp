#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_binding.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

using engine::AudioSource;
using engine::World;

namespace {

constexpr float kFrame = 0.02f;

std::shared_ptr<const engine::AudioClip> Clip(float length) {
  return std::make_shared<engine::AudioClip>(engine::AudioClip{"clip", length});
}

AudioSource& AddSource(World& world, float clipLength) {
  auto& source = world.CreateObject("sound").AddComponent<AudioSource>();
  source.clip = Clip(clipLength);
  return source;
}

void RunFor(World& world, float seconds) {
  // Rounding matters because a quotient such as 0.98 / 0.02 may fall just below 49 in floating
  // point, and truncation would then lose a frame.
  for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) world.Step(kFrame);
}

TEST(AudioSource, PlaysForTheClipLengthOverThePitchInRealTime) {
  struct Case {
    float length, pitch, timeScale;
    float stillPlayingAt, stoppedAt;
  };
  // The expected end is length / pitch, checked just before and just after. At pitch 0.5 a 1 s
  // clip lasts 2 s, checked at 1.96 and 2.04. In the last case 0.3 / 1.45 is about 0.207 s, which
  // falls between the tenth frame at 0.2 and the eleventh at 0.22.
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 0.98f, 1.02f},
      {1.0f, 2.0f, 1.0f, 0.48f, 0.52f},
      {1.0f, 0.5f, 1.0f, 1.96f, 2.04f},
      // Sound runs in real time: a frozen game does not hold it.
      {1.0f, 1.0f, 0.0f, 0.98f, 1.02f},
      {0.3f, 1.45f, 1.0f, 0.2f, 0.22f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << ", pitch " << c.pitch << ", time scale " << c.timeScale);
    World world;
    world.time().timeScale = c.timeScale;
    AudioSource& source = AddSource(world, c.length);
    source.SetPitch(c.pitch);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    RunFor(world, c.stillPlayingAt);
    EXPECT_TRUE(source.isPlaying());
    // Only the difference is run, since the world has already advanced to the first check.
    RunFor(world, c.stoppedAt - c.stillPlayingAt);
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST(AudioSource, ALoopPlaysPastItsClipUntilStopped) {
  World world;
  AudioSource& source = AddSource(world, 0.3f);
  source.loop = true;
  source.Play();
  RunFor(world, 1.0f);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, RestartsPitchChangesStopsAndMutes) {
  World world;
  AudioSource& source = AddSource(world, 1.0f);
  source.Play();
  RunFor(world, 0.5f);
  // Playing again starts from the beginning.
  source.Play();
  // This is 1.4 s after the first Play, so the 1 s clip can still be playing only because the
  // second Play rewound it.
  RunFor(world, 0.9f);
  EXPECT_TRUE(source.isPlaying());
  RunFor(world, 0.2f);
  EXPECT_FALSE(source.isPlaying());

  // Half the clip at pitch 1, the rest at pitch 2: a quarter of a second more.
  source.Play();
  RunFor(world, 0.5f);
  source.SetPitch(2.0f);
  // Half a second of clip is left and lasts 0.25 s at pitch 2. Eleven frames reach 0.22 s, and the
  // three that follow reach 0.28 s.
  RunFor(world, 0.22f);
  EXPECT_TRUE(source.isPlaying());
  RunFor(world, 0.06f);
  EXPECT_FALSE(source.isPlaying());

  source.SetMute(true);
  source.SetVolume(3.0f);
  // A volume above 1 is clamped to 1, and muting does not change the value read back.
  EXPECT_EQ(source.volume(), 1.0f);
  source.Play();
  // Muting silences a source but does not keep it from playing.
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());

  // Playing without a clip must be harmless and leave the source stopped.
  source.clip = nullptr;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

// Records what a source asks of its voice.
class RecordingBackend : public engine::AudioBackend {
 public:
  // Voices write into this list by reference, so the backend must outlive them.
  std::vector<std::string> calls;

  std::unique_ptr<engine::AudioVoice> CreateVoice() override { return std::make_unique<Voice>(calls); }

 private:
  class Voice : public engine::AudioVoice {
   public:
    explicit Voice(std::vector<std::string>& calls) : calls_(calls) {}
    void Play(const engine::AudioClip& clip, bool loop) override {
      calls_.push_back((loop ? "loop " : "play ") + clip.name);
    }
    void Stop() override { calls_.push_back("stop"); }
    bool isPlaying() const override { return false; }
    void SetPitch(float pitch) override { calls_.push_back("pitch " + std::to_string(pitch)); }
    void SetVolume(float volume) override { calls_.push_back("volume " + std::to_string(volume)); }

   private:
    std::vector<std::string>& calls_;
  };
};

TEST(AudioSource, PlaysThroughTheBackendBoundToItsWorld) {
  World world;
  auto backend = std::make_shared<RecordingBackend>();
  engine::AudioBinding binding(world, backend);  // the source keeps the backend alive for its voice
  AudioSource& source = AddSource(world, 1.0f);
  source.SetVolume(0.5f);
  source.SetMute(true);
  source.Play();
  // Muting sent the voice a volume of 0 but kept the source's own 0.5, which unmuting now sends.
  source.SetMute(false);
  // The voice is made on first use, with the settings made so far.
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"pitch 1.000000", "volume 0.000000", "play clip", "volume 0.500000"}));

  // Another world has no binding: its sources keep device time on their own.
  World other;
  AudioSource& elsewhere = AddSource(other, 1.0f);
  elsewhere.Play();
  EXPECT_TRUE(elsewhere.isPlaying());
}

}  // namespace
