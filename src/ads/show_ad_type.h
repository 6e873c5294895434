/*
 * Defines the numbered operations of placement records together with a table of their names.
 * Values run from 0 to 24 without gaps, and each name sits at the position equal to its
 * operation's value, so both lists must change together.
 */
#pragma once
#include <cstdint>

#include "ads/enum_names.h"

namespace tc {

// The operation a run-time placement record carries out when it is requested.
enum class ShowAdType : std::int32_t {
  // Show and close values are not always neighbours: showIcon is 14 but closeIcon is 20. A close
  // operation therefore cannot be computed from its show operation.
  showBanner = 0,
  closeBanner = 1,
  showNativeBanner = 2,
  showNativeBannerTemplate = 3,
  closeNativeBanner = 4,
  closeNativeBannerTemplate = 5,
  showInterstitialAd = 6,
  showRewardVideo = 7,
  showNativeInterstitialAd = 8,
  showInterstitialVideoAd = 9,
  showSplashAd = 10,
  showNativePatch = 11,
  closeNativePatch = 12,
  showNativeInterstitialTemplate = 13,
  showIcon = 14,
  showFullVideo = 15,
  showFallsBanner = 16,
  closeFallsBanner = 17,
  showFallsInterstitial = 18,
  showFallsRewardVideo = 19,
  closeIcon = 20,
  showFallsFloat = 21,
  closeFallsFloat = 22,
  showFallsPatch = 23,
  closeFallsPatch = 24,
};

template <>
struct EnumNames<ShowAdType> {
  // Position 10 holds "showSplashAd", matching value 10; inserting a name midway would shift every
  // later one.
  static constexpr std::array<std::string_view, 25> names{
      "showBanner",          "closeBanner",           "showNativeBanner",
      "showNativeBannerTemplate", "closeNativeBanner", "closeNativeBannerTemplate",
      "showInterstitialAd",  "showRewardVideo",       "showNativeInterstitialAd",
      "showInterstitialVideoAd", "showSplashAd",      "showNativePatch",
      "closeNativePatch",    "showNativeInterstitialTemplate", "showIcon",
      "showFullVideo",       "showFallsBanner",       "closeFallsBanner",
      "showFallsInterstitial", "showFallsRewardVideo", "closeIcon",
      "showFallsFloat",      "closeFallsFloat",       "showFallsPatch",
      "closeFallsPatch",
  };
};

}  // namespace tc
