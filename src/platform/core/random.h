#pragma once
#include <cstdint>

namespace engine {

// A seedable random source with the same sequence on every platform (no std distributions).
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextUint();
  // Uniform in [0, 1].
  float Value();
  // Uniform in [min, max].
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace engine
