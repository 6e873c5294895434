#pragma once
#include <map>
#include <string>

#include "ads/channel.h"

namespace tc {

// One channel's store rules: what the stores of that kind publish for casual games, each with a
// one-line note of what it guards.
struct StoreRules {
  template <class T>
  struct Rule {
    T value{};
    std::string note;
  };

  // Least seconds between two interstitial-kind shows.
  Rule<double> interstitialGapSeconds;
  // No interstitial-kind show in this many first seconds of a session.
  Rule<double> quietStartSeconds;
  // At most this many native and banner shows in a minute.
  Rule<int> refreshesPerMinute;
  // No banner shown again once the player has closed it this many times in a session.
  Rule<int> bannerClosesPerSession;
  // Rewarded videos only on a player's request.
  Rule<bool> rewardedOnRequestOnly;
  // No interstitial on the start screen or on leaving.
  Rule<bool> noInterstitialOnStartOrLeave;
};

// The rules file's name, relative to the assets root.
inline constexpr const char* kStoreRulesFile = "ads/store-rules.json";

// Reads the rules of every channel a rules file names: one object per channel name, each with every
// rule as {"value": ..., "note": "..."}. Throws std::runtime_error naming the file and the field
// of the first problem.
std::map<Channel, StoreRules> ParseStoreRules(const std::string& text, const std::string& fileName);

}  // namespace tc
