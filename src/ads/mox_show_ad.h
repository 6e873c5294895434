#pragma once
#include <cstdint>
#include <string>

#include "ads/show_ad_type.h"

namespace tc {

// A run-time placement record: what a request of its key carries out and the placement's rule
// settings. Built from a placement asset; the ad manager keeps a working copy per key whose rule
// state changes as requests come in.
struct MOXShowAD {
  ShowAdType showAdType = ShowAdType::showBanner;
  std::string key;
  bool isFirst = true;
  bool isInterval = false;
  std::int32_t interval = 0;
  bool stopInterval = false;
  std::int32_t param = 0;
  bool isPause = false;
  bool isCD = false;
  std::int32_t CDTime = 0;
  bool stopCDTime = false;
  bool isDealyTime = false;
  std::int32_t delayTime = 0;
  bool isRefresh = false;
  std::int32_t refreshTime = 0;
  bool isRemoveKey = false;
  std::string removeKey;
  bool isBannerRefreshForScene = false;
  std::string sceneName;
  // true for a close record, false for a show record.
  bool isClose = false;

  bool operator==(const MOXShowAD&) const = default;
};

}  // namespace tc
