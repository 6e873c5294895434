#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace tc {
namespace {

constexpr int kRate = 48000;
// -6 dBFS.
constexpr double kPeak = 0.5;
// Every clip fades out over its last few milliseconds, so none ends on a click.
constexpr double kTailFade = 0.004;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A signal in time (seconds) before normalisation.
using Signal = std::function<double(double t)>;

// Fast attack, exponential decay.
double Envelope(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double Triangle(double phase) {
  const double x = phase - std::floor(phase);
  return 4.0 * std::abs(x - 0.5) - 1.0;
}

// White noise from a fixed seed (xorshift), so the files come out the same on every run.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

engine::WavSound Render(double seconds, const Signal& signal) {
  const auto count = static_cast<std::size_t>(std::lround(seconds * kRate));
  std::vector<double> wave(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double fade = std::clamp((seconds - t) / kTailFade, 0.0, 1.0);
    wave[i] = signal(t) * fade;
  }
  double loudest = 0.0;
  for (const double v : wave) loudest = std::max(loudest, std::abs(v));
  const double gain = loudest > 0.0 ? kPeak / loudest : 0.0;
  engine::WavSound sound{kRate, 1, {}};
  sound.samples.reserve(count);
  for (const double v : wave) sound.samples.push_back(static_cast<std::int16_t>(std::lround(v * gain * 32767.0)));
  return sound;
}

// A pop: a sine that drops quickly in pitch under a short decay.
engine::WavSound Pop() {
  return Render(0.35, [](double t) {
    // Phase of a glide from 880 Hz down towards 520 Hz.
    const double glide = 0.03;
    const double phase = 520.0 * t + (880.0 - 520.0) * glide * (1.0 - std::exp(-t / glide));
    return std::sin(kTwoPi * phase) * Envelope(t, 0.002, 0.055);
  });
}

// A strike: a burst of high-passed noise with a short metallic ring on top.
engine::WavSound Strike(std::uint32_t seed, double ring, double noiseDecay) {
  Noise noise(seed);
  double low = 0.0;
  return Render(0.3, [noise, low, ring, noiseDecay](double t) mutable {
    const double white = noise.Next();
    // One-pole low-pass; what it leaves out is the bright part of the hit.
    low += 0.25 * (white - low);
    const double hiss = (white - low) * Envelope(t, 0.001, noiseDecay);
    const double ting = 0.35 * std::sin(kTwoPi * ring * t) * Envelope(t, 0.001, 0.05);
    return hiss + ting;
  });
}

// A rising chime: three notes up a major triad, each ringing over the next.
engine::WavSound Chime() {
  return Render(0.4, [](double t) {
    const double notes[] = {1046.5, 1318.5, 1568.0};
    double sum = 0.0;
    for (int n = 0; n < 3; ++n) {
      const double start = 0.07 * n;
      if (t < start) continue;
      const double local = t - start;
      sum += (std::sin(kTwoPi * notes[n] * local) + 0.2 * std::sin(kTwoPi * 2.0 * notes[n] * local)) *
             Envelope(local, 0.003, 0.09);
    }
    return sum;
  });
}

// A click: a very short triangle blip.
engine::WavSound Click() {
  return Render(0.06, [](double t) { return Triangle(1600.0 * t) * Envelope(t, 0.0005, 0.008); });
}

// A coin: two bright notes, the second a fourth above the first.
engine::WavSound Coin() {
  return Render(0.3, [](double t) {
    const double second = 0.06;
    if (t < second) return std::sin(kTwoPi * 987.8 * t) * Envelope(t, 0.002, 0.05);
    const double local = t - second;
    return std::sin(kTwoPi * 1318.5 * local) * Envelope(local, 0.002, 0.07);
  });
}

}  // namespace

std::vector<SynthClip> SynthesizeGameClips() {
  return {
      {"soldier_added", Pop()},
      {"sword_attack_1", Strike(0x1234567u, 2400.0, 0.035)},
      {"sword_attack_2", Strike(0x89abcdeu, 2900.0, 0.045)},
      {"sword_attack_3", Strike(0x2468aceu, 3400.0, 0.03)},
      {"tower_bonus", Chime()},
      {"button_click", Click()},
      {"coin", Coin()},
  };
}

}  // namespace tc
