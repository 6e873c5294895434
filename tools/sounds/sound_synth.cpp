#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>

namespace tc {
namespace {

constexpr int kRate = 48000;
// -6 dBFS.
constexpr double kPeak = 0.5;
// A clip rises from silence over its first half millisecond and sinks back to it over its last
// ten, so it neither starts nor ends on a step.
constexpr double kHeadFade = 0.0005;
constexpr double kTailFade = 0.010;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A signal in time (seconds) before normalisation.
using Signal = std::function<double(double t)>;

// Fast attack, exponential decay.
double Envelope(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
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

// A two-pole filter, low-pass or band-pass, after the usual cookbook forms.
class Biquad {
 public:
  static Biquad LowPass(double frequency, double q) {
    const auto [cosine, alpha] = Angles(frequency, q);
    return Biquad((1.0 - cosine) / 2.0, 1.0 - cosine, (1.0 - cosine) / 2.0, cosine, alpha);
  }
  // Unity gain at the centre.
  static Biquad BandPass(double frequency, double q) {
    const auto [cosine, alpha] = Angles(frequency, q);
    return Biquad(alpha, 0.0, -alpha, cosine, alpha);
  }

  double Next(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  struct Pair {
    double cosine;
    double alpha;
  };
  static Pair Angles(double frequency, double q) {
    const double w = kTwoPi * frequency / kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
  }
  Biquad(double b0, double b1, double b2, double cosine, double alpha) {
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosine / a0;
    a2_ = (1.0 - alpha) / a0;
  }

  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Noise shaped into a band: a band-pass around the centre, then a low-pass that takes the top
// off, so the hiss never reaches the upper end of hearing.
class BandNoise {
 public:
  BandNoise(std::uint32_t seed, double centre, double q, double ceiling)
      : noise_(seed), band_(Biquad::BandPass(centre, q)), top_(Biquad::LowPass(ceiling, 0.707)) {}
  double Next() { return top_.Next(band_.Next(noise_.Next())); }

 private:
  Noise noise_;
  Biquad band_;
  Biquad top_;
};

engine::WavSound Quantized(const std::vector<double>& wave) {
  double loudest = 0.0;
  for (const double v : wave) loudest = std::max(loudest, std::abs(v));
  const double gain = loudest > 0.0 ? kPeak / loudest : 0.0;
  engine::WavSound sound{kRate, 1, {}};
  sound.samples.reserve(wave.size());
  for (const double v : wave) sound.samples.push_back(static_cast<std::int16_t>(std::lround(v * gain * 32767.0)));
  return sound;
}

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// A clip played once: faded in and out, its first and last samples exactly zero.
SynthClip OneShot(std::string name, double seconds, const Signal& signal) {
  const std::size_t count = SampleCount(seconds);
  const double head = kHeadFade * kRate;
  const double tail = kTailFade * kRate;
  std::vector<double> wave(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto n = static_cast<double>(i);
    const double fade = std::min({n / head, static_cast<double>(count - 1 - i) / tail, 1.0});
    wave[i] = signal(n / kRate) * fade;
  }
  return {std::move(name), Quantized(wave), false};
}

// A clip played round and round: whatever still rings past its end (a note started near it) is
// folded back onto its start, so the turn from the last sample to the first is seamless.
SynthClip Loop(std::string name, double seconds, double ringOn, const Signal& signal) {
  const std::size_t count = SampleCount(seconds);
  std::vector<double> wave(count, 0.0);
  const std::size_t rendered = count + SampleCount(ringOn);
  for (std::size_t i = 0; i < rendered; ++i) wave[i % count] += signal(static_cast<double>(i) / kRate);
  return {std::move(name), Quantized(wave), true};
}

// A pop: a sine that drops quickly in pitch under a short decay.
SynthClip Pop() {
  return OneShot("soldier_added", 0.35, [](double t) {
    // Phase of a glide from 880 Hz down towards 520 Hz.
    const double glide = 0.03;
    const double phase = 520.0 * t + (880.0 - 520.0) * glide * (1.0 - std::exp(-t / glide));
    return std::sin(kTwoPi * phase) * Envelope(t, 0.002, 0.055);
  });
}

// A strike: a burst of noise in a band around a few kHz with a short metallic ring on top.
SynthClip Strike(std::string name, std::uint32_t seed, double band, double ring, double noiseDecay) {
  BandNoise hiss(seed, band, 1.2, 6500.0);
  return OneShot(std::move(name), 0.3, [hiss, ring, noiseDecay](double t) mutable {
    return hiss.Next() * Envelope(t, 0.001, noiseDecay) +
           0.25 * std::sin(kTwoPi * ring * t) * Envelope(t, 0.001, 0.05);
  });
}

// A rising chime: three notes up a major triad, each ringing over the next.
SynthClip Chime() {
  return OneShot("tower_bonus", 0.4, [](double t) {
    const double notes[] = {1046.5, 1318.5, 1568.0};
    double sum = 0.0;
    for (int n = 0; n < 3; ++n) {
      const double local = t - 0.07 * n;
      sum += (std::sin(kTwoPi * notes[n] * local) + 0.2 * std::sin(kTwoPi * 2.0 * notes[n] * local)) *
             Envelope(local, 0.003, 0.09);
    }
    return sum;
  });
}

// A click: a very short triangle blip.
SynthClip Click() {
  return OneShot("button_click", 0.06, [](double t) { return Triangle(1600.0 * t) * Envelope(t, 0.0005, 0.008); });
}

// A coin: two bright notes, the second a fourth above the first, the first ringing on under it.
SynthClip Coin() {
  return OneShot("coin", 0.3, [](double t) {
    const double second = t - 0.06;
    return std::sin(kTwoPi * 987.8 * t) * Envelope(t, 0.002, 0.05) +
           std::sin(kTwoPi * 1318.5 * second) * Envelope(second, 0.002, 0.07);
  });
}

// A star: one bell note, C like the jingle (the game raises it star by star up the chord); the
// bell's upper partial fades first.
SynthClip Star() {
  return OneShot("star", 0.35, [](double t) {
    const double f = 1046.5;
    return std::sin(kTwoPi * f * t) * Envelope(t, 0.002, 0.1) +
           0.3 * std::sin(kTwoPi * 2.0 * f * t) * Envelope(t, 0.002, 0.05) +
           0.2 * std::sin(kTwoPi * 2.76 * f * t) * Envelope(t, 0.002, 0.025);
  });
}

// A soft plucked note, bright but round: a sine with a little of its octave and twelfth.
double Pluck(double frequency, double t, double decay) {
  if (t < 0.0) return 0.0;
  const double phase = kTwoPi * frequency * t;
  return (std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase)) * Envelope(t, 0.004, decay);
}

// The win: a run up the major chord, then the chord itself, held a little.
SynthClip WinJingle() {
  return OneShot("win", 1.4, [](double t) {
    const double run[] = {523.25, 659.25, 783.99, 1046.5};
    double sum = 0.0;
    for (int n = 0; n < 4; ++n) sum += 1.6 * Pluck(run[n], t - 0.11 * n, 0.12);
    for (const double f : {659.25, 783.99, 1046.5, 1318.5}) sum += Pluck(f, t - 0.5, 0.3);
    return sum;
  });
}

// A soldier falls: a short tone sliding down under a muffled puff.
SynthClip Death() {
  BandNoise puff(0x5eed123u, 500.0, 0.7, 1500.0);
  return OneShot("death", 0.4, [puff](double t) mutable {
    // Phase of a slide from 330 Hz down towards 110 Hz.
    const double slide = 0.08;
    const double phase = 110.0 * t + (330.0 - 110.0) * slide * (1.0 - std::exp(-t / slide));
    return std::sin(kTwoPi * phase) * Envelope(t, 0.003, 0.09) + 1.5 * puff.Next() * Envelope(t, 0.002, 0.04);
  });
}

// Digging: a dry scrape in three strokes; each swells and dies away, so the loop turns on silence.
// The noise is driven into a soft limit, gritty and steady enough to be heard at a low peak, and
// filtered again to take off the top the limit adds.
SynthClip DigLoop() {
  constexpr double kStroke = 0.32;
  BandNoise scrape(0xd16d16u, 1400.0, 0.8, 4000.0);
  Biquad top = Biquad::LowPass(4000.0, 0.707);
  return Loop("dig_loop", 3 * kStroke, 0.0, [scrape, top](double t) mutable {
    const double strength[] = {1.0, 0.75, 0.9};
    const int stroke = std::min(2, static_cast<int>(t / kStroke));
    const double swell = std::pow(std::sin(std::numbers::pi * (t - stroke * kStroke) / kStroke), 2.0);
    return top.Next(std::tanh(6.0 * scrape.Next())) * swell * strength[stroke];
  });
}

// The music: a light arpeggio over C, A minor, F and G at 100 beats a minute, with a bass note on
// every other beat; four bars, the last eighth of each chord left to rest.
SynthClip Music() {
  constexpr double kBeat = 0.6;
  constexpr double kEighth = kBeat / 2.0;
  constexpr double kBar = 4.0 * kBeat;
  struct Chord {
    double bass;
    double notes[3];
  };
  static constexpr Chord kChords[] = {
      {130.81, {523.25, 659.25, 783.99}},
      {110.00, {440.00, 523.25, 659.25}},
      {87.31, {349.23, 440.00, 523.25}},
      {98.00, {392.00, 493.88, 587.33}},
  };
  static constexpr int kPattern[] = {0, 1, 2, 1, 0, 2, 1};
  return Loop("music", 4.0 * kBar, 1.0, [](double time) {
    double sum = 0.0;
    for (int bar = 0; bar < 4; ++bar) {
      const Chord& chord = kChords[bar];
      const double t = time - bar * kBar;
      if (t < 0.0 || t > kBar + 1.0) continue;
      for (int step = 0; step < 7; ++step) sum += 0.5 * Pluck(chord.notes[kPattern[step]], t - step * kEighth, 0.16);
      for (int beat = 0; beat < 4; beat += 2) sum += 0.7 * Pluck(chord.bass, t - beat * kBeat, 0.35);
    }
    return sum;
  });
}

}  // namespace

std::vector<SynthClip> SynthesizeGameClips() {
  return {
      Pop(),
      Strike("sword_attack_1", 0x1234567u, 2600.0, 2400.0, 0.035),
      Strike("sword_attack_2", 0x89abcdeu, 3200.0, 2900.0, 0.045),
      Strike("sword_attack_3", 0x2468aceu, 3800.0, 3400.0, 0.03),
      Chime(),
      Click(),
      Coin(),
      Star(),
      WinJingle(),
      Death(),
      DigLoop(),
      Music(),
  };
}

double PeakDbfs(const engine::WavSound& sound) {
  int peak = 0;
  for (const std::int16_t s : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

double EndStep(const SynthClip& clip) {
  const auto& samples = clip.sound.samples;
  if (samples.empty()) return 0.0;
  const int next = clip.loop ? samples.front() : 0;
  return std::abs(samples.back() - next) / 32768.0;
}

}  // namespace tc
