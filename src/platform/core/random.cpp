/*
 * Steps a 64-bit state once per number and mixes the old state down to 32 bits; floats and
 * integers draw from that one stream, so the order of calls decides what each gets.
 */
#include "platform/core/random.h"

namespace engine {

// PCG32 (XSH-RR): small, fast and fully specified, so a seed replays the same run anywhere.
void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  NextUint();
  state_ += seed;
  NextUint();
}

std::uint32_t Random::NextUint() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Random::Value() { return static_cast<float>(NextUint() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  // An empty range returns before drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because the full int range spans 4294967295, which would overflow an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextUint() % span));
}

}  // namespace engine
