#pragma once
#include <vector>

#include "platform/core/preferences.h"

namespace tc {

// The highest attack and health level: the prices stop growing long before it, and the damage
// and health worked out from it stay finite. A negative level would make an upgrade free.
inline constexpr int kMostUpgradeLevel = 10000;

// The values each stored key may hold where another value would break the game: overflow, read
// beyond its tables or pay for nothing. A player's store that holds anything else is corrected key
// by key; the other keys (the coins, the sound switch) keep whatever the game writes.
std::vector<engine::PreferenceRange> StoredKeyRanges();

}  // namespace tc
