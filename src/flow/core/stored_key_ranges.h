#pragma once
#include <vector>

#include "platform/core/preferences.h"

namespace tc {

// The values each stored key may hold: what the game can show and play without overflowing or
// reading beyond its tables. A player's store that holds anything else is corrected key by key.
std::vector<engine::PreferenceRange> StoredKeyRanges();

}  // namespace tc
