#pragma once
#include <cstdint>
#include <string>

#include "ads/init_ad_type.h"

namespace tc {

// What was sent to the native side for one ad id: kept in the manager's initialisation table so
// that placements with the same ad id, format and open id share one native unit.
struct Ads {
  std::int32_t param = 0;
  InitAdType adType = InitAdType::initBanner;
  std::string openId;
};

}  // namespace tc
