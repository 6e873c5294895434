/*
 * Synthesizes the game's clips afresh and checks them two ways: sample for sample against the WAV
 * files in the assets folder, and against limits on rate, length, peak and decay that need no
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/wav_file.h"
#include "sound_synth.h"

namespace {

// The committed clips are what the synthesizer writes today, so a change to either shows.
TEST(SoundSynth, TheCommittedClipsAreTheSynthesizedOnes) {
  const std::filesystem::path folder = std::filesystem::path(TC_ASSETS_DIR) / "audio";
  for (const tc::SynthClip& clip : tc::SynthesizeGameClips()) {
    SCOPED_TRACE(clip.name);
    const engine::WavSound committed = engine::ReadWav(folder / (clip.name + ".wav"));
    EXPECT_EQ(committed.sampleRate, clip.sound.sampleRate);
    EXPECT_EQ(committed.channels, 1);
    EXPECT_TRUE(committed.samples == clip.sound.samples) << "rerun trenchcrowd-sounds assets/audio";
  }
}

TEST(SoundSynth, EveryClipIsShortMonoAndPeaksNearMinusSixDecibels) {
  const auto clips = tc::SynthesizeGameClips();
  EXPECT_EQ(clips.size(), 7u);
  for (const tc::SynthClip& clip : clips) {
    SCOPED_TRACE(clip.name);
    EXPECT_TRUE(clip.sound.sampleRate == 44100 || clip.sound.sampleRate == 48000);
    EXPECT_EQ(clip.sound.channels, 1);
    EXPECT_GT(clip.sound.seconds(), 0.02);
    EXPECT_LE(clip.sound.seconds(), 0.6);
    int peak = 0;
    // Taken as int, so the lowest sample, -32768, has the magnitude 32768 and reads as exactly 0
    // dB below.
    for (const std::int16_t s : clip.sound.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Half a decibel either way allows peaks from about 15505 to 17396. A silent clip gives minus
    // infinity and fails.
    EXPECT_NEAR(20.0 * std::log10(peak / 32768.0), -6.0, 0.5);
    // Dry and short: the clip has died away well before its end.
    const std::size_t tail = clip.sound.samples.size() * 9 / 10;
    // With a peak of 16400, nothing in the last tenth may reach 4100.
    for (std::size_t i = tail; i < clip.sound.samples.size(); ++i)
      ASSERT_LT(std::abs(clip.sound.samples[i]), peak / 4) << "at sample " << i;
  }
}

}  // namespace
