#pragma once
#include <algorithm>
#include <cmath>

namespace tc {

// Past this level strikes and toughness grow no more. 1.05 to its power is about 1.5e21, already
// far beyond any crowd; a few hundred levels further it would pass the largest float and become
// infinite, and nothing could then be struck down or survive a strike.
inline constexpr int kStrongestLevel = 1000;

// How hard an enemy strikes and how much it takes to fell it on the stored level: 5 % more per
// level, from 1 on level 0.
inline float LevelStrength(int level) {
  return std::pow(1.05f, static_cast<float>(std::clamp(level, 0, kStrongestLevel)));
}

}  // namespace tc
