/*
 * Turns a placement's format and role into the operation to carry out, by a lookup in a constant
 * table. The format's number picks the row and the role picks the column, so the order of the rows
 * is what ties the table to the format enum.
 */
#include "ads/mox_editor_tools.h"

#include <array>

namespace tc {
namespace {

// One row of the table; a format without a close operation repeats its show operation here, so a
// lookup needs no special case.
struct RoleOperations {
  ShowAdType show;
  ShowAdType close;
};

// Indexed by InitAdType.
constexpr std::array<RoleOperations, 16> kOperations{{
    {ShowAdType::showBanner, ShowAdType::closeBanner},
    {ShowAdType::showInterstitialAd, ShowAdType::showInterstitialAd},
    {ShowAdType::showNativeBanner, ShowAdType::closeNativeBanner},
    {ShowAdType::showNativeInterstitialAd, ShowAdType::showNativeInterstitialAd},
    {ShowAdType::showRewardVideo, ShowAdType::showRewardVideo},
    {ShowAdType::showNativePatch, ShowAdType::closeNativePatch},
    {ShowAdType::showNativeInterstitialTemplate, ShowAdType::showNativeInterstitialTemplate},
    {ShowAdType::showNativeBannerTemplate, ShowAdType::closeNativeBannerTemplate},
    {ShowAdType::showIcon, ShowAdType::closeIcon},
    {ShowAdType::showFullVideo, ShowAdType::showFullVideo},
    {ShowAdType::showInterstitialVideoAd, ShowAdType::showInterstitialVideoAd},
    {ShowAdType::showFallsBanner, ShowAdType::closeFallsBanner},
    {ShowAdType::showFallsInterstitial, ShowAdType::showFallsInterstitial},
    {ShowAdType::showFallsRewardVideo, ShowAdType::showFallsRewardVideo},
    {ShowAdType::showFallsFloat, ShowAdType::closeFallsFloat},
    {ShowAdType::showFallsPatch, ShowAdType::closeFallsPatch},
}};

}  // namespace

ShowAdType MOXEditorTools::GetTyep(InitAdType initType, std::int32_t type) {
  const auto index = static_cast<std::int32_t>(initType);
  // The check precedes the subscript because array indexing is unchecked, and it compares signed
  // values so that a negative format is caught too.
  if (index < 0 || index >= static_cast<std::int32_t>(kOperations.size())) return ShowAdType::showBanner;
  const RoleOperations& operations = kOperations[static_cast<std::size_t>(index)];
  // Format 0 with type 1 gives showBanner and with type 0 closeBanner; format 1 gives
  // showInterstitialAd for both.
  return type == 1 ? operations.show : operations.close;
}

}  // namespace tc
