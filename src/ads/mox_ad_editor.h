#pragma once
#include <cstdint>
#include <string>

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
  // The publisher's switch service: host (with an optional ":port"), a CA file to trust instead
  // of the system's store, and the limits of its blocking request.
  std::string switchHost;
  std::string switchCaFile;
  float switchConnectSeconds = 2.0f;
  float switchTimeoutSeconds = 4.0f;
  std::int32_t switchMaxBodyBytes = 64 * 1024;
  // A pausing advertisement whose close report has not come after this many real seconds
  // releases game time anyway.
  float pauseLimitSeconds = 30.0f;
  // False when these are the defaults standing in for a settings file that could not be read:
  // then nothing may pay out at once as a build without ad platform does.
  bool settingsLoaded = true;

  bool operator==(const MOXAdEditor&) const = default;
};

}  // namespace tc
