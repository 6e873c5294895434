#pragma once

#include "ads/channel.h"

namespace tc {

// The kit-wide settings asset, one per build.
struct MOXAdEditor {
  Channel channel = Channel::NONE;
  bool isTest = false;
  bool isRefresh = false;
  float setBannerIntervalTime = 0.0f;
  bool testAds = false;
  bool isLog = false;

  bool operator==(const MOXAdEditor&) const = default;
};

}  // namespace tc
