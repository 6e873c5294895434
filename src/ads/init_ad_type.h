#pragma once
#include <cstdint>

#include "ads/enum_names.h"

namespace tc {

// The ad format of a placement; it decides how the placement is initialised on the native side.
// The "Falls" formats (11-15) are waterfall formats: the native side picks among several networks.
enum class InitAdType : std::int32_t {
  initBanner = 0,
  initInterstitialAd = 1,
  initNativeBanner = 2,
  initNativeInterstitialAd = 3,
  initRewardVideo = 4,
  initNativePatch = 5,
  initNativeInterstitialTemplate = 6,
  initNativeBannerTemplate = 7,
  initIcon = 8,
  initFullVideo = 9,
  initInterstitialVideoAd = 10,
  initFallsBanner = 11,
  initFallsInterstitial = 12,
  initFallsRewardVideo = 13,
  initFallsFloat = 14,
  initFallsPatch = 15,
};

template <>
struct EnumNames<InitAdType> {
  static constexpr std::array<std::string_view, 16> names{
      "initBanner",          "initInterstitialAd",       "initNativeBanner",
      "initNativeInterstitialAd", "initRewardVideo",     "initNativePatch",
      "initNativeInterstitialTemplate", "initNativeBannerTemplate", "initIcon",
      "initFullVideo",       "initInterstitialVideoAd",  "initFallsBanner",
      "initFallsInterstitial", "initFallsRewardVideo",   "initFallsFloat",
      "initFallsPatch",
  };
};

}  // namespace tc
