#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <numbers>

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

// Longest allowed: feedback clips are short, the win's jingle a little longer, loops as long as
// they need (the music under 30 s).
double LongestFor(const tc::SynthClip& clip) {
  if (clip.loop) return 30.0;
  return clip.name == "win" ? 1.5 : 0.6;
}

TEST(SoundSynth, EveryClipIsMonoPeaksAtMinusSixDecibelsAndEndsWithoutAStep) {
  for (const tc::SynthClip& clip : tc::SynthesizeGameClips()) {
    SCOPED_TRACE(clip.name);
    const auto& samples = clip.sound.samples;
    EXPECT_TRUE(clip.sound.sampleRate == 44100 || clip.sound.sampleRate == 48000);
    EXPECT_EQ(clip.sound.channels, 1);
    EXPECT_GT(clip.sound.seconds(), 0.02);
    EXPECT_LE(clip.sound.seconds(), LongestFor(clip));
    EXPECT_NEAR(tc::PeakDbfs(clip.sound), -6.0, 0.5);
    // A clip played once starts and stops against silence; a loop's end runs into its start.
    constexpr int kOnePercent = 328;
    if (clip.loop) {
      EXPECT_LE(std::abs(samples.back() - samples.front()), kOnePercent);
    } else {
      EXPECT_LE(std::abs(samples.front()), kOnePercent);
      EXPECT_LE(std::abs(samples.back()), kOnePercent);
    }
    EXPECT_LE(tc::EndStep(clip), 0.01);
  }
}

// The share of the signal's energy above the frequency, from a plain FFT of its first 8192 samples.
double EnergyShareAbove(const engine::WavSound& sound, double frequency) {
  constexpr std::size_t kSize = 8192;
  std::vector<std::complex<double>> x(kSize);
  for (std::size_t i = 0; i < kSize && i < sound.samples.size(); ++i) x[i] = sound.samples[i];
  for (std::size_t i = 1, j = 0; i < kSize; ++i) {
    std::size_t bit = kSize >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t len = 2; len <= kSize; len <<= 1) {
    const auto w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < kSize; i += len) {
      std::complex<double> wk = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto a = x[i + k];
        const auto b = x[i + k + len / 2] * wk;
        x[i + k] = a + b;
        x[i + k + len / 2] = a - b;
      }
    }
  }
  double total = 0.0;
  double above = 0.0;
  for (std::size_t bin = 1; bin < kSize / 2; ++bin) {
    const double power = std::norm(x[bin]);
    total += power;
    if (static_cast<double>(bin) * sound.sampleRate / kSize > frequency) above += power;
  }
  return above / total;
}

// White noise would leave more than half its energy above 10 kHz; the strikes keep to their band.
TEST(SoundSynth, StrikesAreBandLimitedNoise) {
  int strikes = 0;
  for (const tc::SynthClip& clip : tc::SynthesizeGameClips()) {
    if (!clip.name.starts_with("sword_attack")) continue;
    SCOPED_TRACE(clip.name);
    ++strikes;
    EXPECT_LT(EnergyShareAbove(clip.sound, 10000.0), 0.01);
    EXPECT_GT(EnergyShareAbove(clip.sound, 1000.0), 0.5) << "still a bright hit";
  }
  EXPECT_EQ(strikes, 3);
}

}  // namespace
