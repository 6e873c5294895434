#include "flow/core/stored_key_ranges.h"

#include "flow/core/crowd_limits.h"
#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"

namespace tc {
namespace {

// More levels than anyone plays; far enough below the 32-bit limit that the next one never wraps,
// and never negative, which would index before the first level.
constexpr int kMostLevels = 1000000;
// The tutorial's steps are a table of five.
constexpr int kLastStep = 4;

engine::PreferenceRange Whole(const std::string& key, int highest) {
  return {key, engine::PreferenceRange::Kind::Int, 0.0, static_cast<double>(highest), 0.0};
}

}  // namespace

std::vector<engine::PreferenceRange> StoredKeyRanges() {
  return {
      Whole(StoredPrefsManager::LEVELKEY, kMostLevels),
      Whole(StoredKeys::kAttLevel, kMostUpgradeLevel),
      Whole(StoredKeys::kHeaLevel, kMostUpgradeLevel),
      Whole(StoredKeys::kPopLevel, kMaxCrowdSize),
      Whole(StoredKeys::kStep, kLastStep),
      {StoredKeys::kDTime, engine::PreferenceRange::Kind::Float, 0.0, StoredKeys::kDTimeDefault,
       StoredKeys::kDTimeDefault},
  };
}

}  // namespace tc
