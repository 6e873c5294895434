#include "flow/core/stored_key_ranges.h"

#include <limits>

#include "flow/core/crowd_limits.h"
#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"

namespace tc {
namespace {

// More levels than anyone plays; far enough below the 32-bit limit that the next one never wraps.
constexpr int kMostLevels = 1000000;
// Prices stop growing long before this; upgrades stay paid for at every level.
constexpr int kMostUpgrades = 10000;
constexpr int kLastStep = 4;

engine::PreferenceRange Whole(const std::string& key, int highest) {
  return {key, engine::PreferenceRange::Kind::Int, 0.0, static_cast<double>(highest), 0.0};
}

}  // namespace

std::vector<engine::PreferenceRange> StoredKeyRanges() {
  return {
      Whole(StoredPrefsManager::LEVELKEY, kMostLevels),
      Whole(StoredPrefsManager::COINSKEY, std::numeric_limits<int>::max()),
      Whole(StoredPrefsManager::SOUNDKEY, 1),
      Whole(StoredKeys::kAttLevel, kMostUpgrades),
      Whole(StoredKeys::kHeaLevel, kMostUpgrades),
      Whole(StoredKeys::kPopLevel, kMaxCrowdSize),
      Whole(StoredKeys::kStep, kLastStep),
      {StoredKeys::kDTime, engine::PreferenceRange::Kind::Float, 0.0, StoredKeys::kDTimeDefault,
       StoredKeys::kDTimeDefault},
  };
}

}  // namespace tc
