#include "platform/core/perlin_noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A fixed shuffle of 0..255 (a small linear congruential shuffle, so no table needs typing out),
// repeated once so that lookups of a lookup never wrap.
std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 256> base{};
  for (int i = 0; i < 256; ++i) base[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
  std::uint32_t state = 0x2545F491u;
  for (int i = 255; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    std::swap(base[static_cast<size_t>(i)], base[(state >> 8) % static_cast<std::uint32_t>(i + 1)]);
  }
  std::array<std::uint8_t, 512> permutation{};
  for (size_t i = 0; i < 512; ++i) permutation[i] = base[i & 255];
  return permutation;
}

const std::array<std::uint8_t, 512>& Permutation() {
  static const std::array<std::uint8_t, 512> permutation = MakePermutation();
  return permutation;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The dot product of the offset with one of eight gradient directions, chosen by the hash.
float Gradient(std::uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise(float x, float y) {
  const std::array<std::uint8_t, 512>& p = Permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  const float dx = x - fx, dy = y - fy;
  const auto corner = [&](int i, int j) { return p[static_cast<size_t>(p[static_cast<size_t>(xi + i)] + yi + j)]; };
  const float u = Fade(dx), v = Fade(dy);
  const float bottom = Lerp(Gradient(corner(0, 0), dx, dy), Gradient(corner(1, 0), dx - 1.0f, dy), u);
  const float top = Lerp(Gradient(corner(0, 1), dx, dy - 1.0f), Gradient(corner(1, 1), dx - 1.0f, dy - 1.0f), u);
  // The raw value lies within about ±1 for these gradients; map it into [0, 1].
  return std::clamp(0.5f + 0.5f * Lerp(bottom, top, v), 0.0f, 1.0f);
}

}  // namespace engine
