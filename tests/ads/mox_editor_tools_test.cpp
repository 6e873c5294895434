/*
 * Checks the lookup tables of the advertisement vocabulary, with no world or fixture. One test
 * pins which show or close operation GetTyep gives for each format, and the other the conversions
 * between enum values, their names and their numbers. Both also cover input outside the tables.
 */
#include "ads/mox_editor_tools.h"

#include <gtest/gtest.h>

#include "ads/align_ad_type.h"
#include "ads/channel.h"

namespace tc {
namespace {

// The format is kept as a plain number so that the table can also hold 16 and -1, which belong to
// no format.
struct RoleCase {
  std::int32_t initType;
  ShowAdType show;
  ShowAdType close;
};

// Formats with a close operation answer with it in the close role. The others, such as 1 or 4,
// answer with their show operation in both roles, so a caller cannot take the result of the close
// role for a close without looking at it.
TEST(MOXEditorToolsTest, GetTyepMapsEveryFormatInBothRoles) {
  const RoleCase cases[] = {
      {0, ShowAdType::showBanner, ShowAdType::closeBanner},
      {1, ShowAdType::showInterstitialAd, ShowAdType::showInterstitialAd},
      {2, ShowAdType::showNativeBanner, ShowAdType::closeNativeBanner},
      {3, ShowAdType::showNativeInterstitialAd, ShowAdType::showNativeInterstitialAd},
      {4, ShowAdType::showRewardVideo, ShowAdType::showRewardVideo},
      {5, ShowAdType::showNativePatch, ShowAdType::closeNativePatch},
      {6, ShowAdType::showNativeInterstitialTemplate, ShowAdType::showNativeInterstitialTemplate},
      {7, ShowAdType::showNativeBannerTemplate, ShowAdType::closeNativeBannerTemplate},
      {8, ShowAdType::showIcon, ShowAdType::closeIcon},
      {9, ShowAdType::showFullVideo, ShowAdType::showFullVideo},
      {10, ShowAdType::showInterstitialVideoAd, ShowAdType::showInterstitialVideoAd},
      {11, ShowAdType::showFallsBanner, ShowAdType::closeFallsBanner},
      {12, ShowAdType::showFallsInterstitial, ShowAdType::showFallsInterstitial},
      {13, ShowAdType::showFallsRewardVideo, ShowAdType::showFallsRewardVideo},
      {14, ShowAdType::showFallsFloat, ShowAdType::closeFallsFloat},
      {15, ShowAdType::showFallsPatch, ShowAdType::closeFallsPatch},
      // Outside the format table: showBanner in every role.
      {16, ShowAdType::showBanner, ShowAdType::showBanner},
      {-1, ShowAdType::showBanner, ShowAdType::showBanner},
  };
  for (const RoleCase& c : cases) {
    const auto format = static_cast<InitAdType>(c.initType);
    SCOPED_TRACE(c.initType);
    EXPECT_EQ(MOXEditorTools::GetTyep(format, 1), c.show);
    // Only 1 selects the show role.
    for (const std::int32_t closeRole : {0, 2, -1}) EXPECT_EQ(MOXEditorTools::GetTyep(format, closeRole), c.close);
  }
}

TEST(AdVocabularyTest, NamesAndValuesConvertBothWays) {
  EXPECT_EQ(NameOf(Channel::XIAOMI), "XIAOMI");
  EXPECT_EQ(NameOf(Channel::P_4399), "P_4399");
  EXPECT_EQ(NameOf(ShowAdType::closeFallsPatch), "closeFallsPatch");
  EXPECT_EQ(NameOf(InitAdType::initFallsPatch), "initFallsPatch");
  EXPECT_EQ(NameOf(AlignAdType::BOTTOM_CENTER), "BOTTOM_CENTER");
  // A value without a name is written as its digits.
  EXPECT_EQ(NameOf(static_cast<Channel>(9)), "9");

  EXPECT_EQ(EnumFromName<InitAdType>("initRewardVideo"), InitAdType::initRewardVideo);
  EXPECT_EQ(EnumFromName<ShowAdType>("showSplashAd"), ShowAdType::showSplashAd);
  EXPECT_EQ(EnumFromName<Channel>("OPPO"), Channel::OPPO);
  // Names are matched with their case; an unknown one gives an empty optional, not a default
  // value.
  EXPECT_EQ(EnumFromName<Channel>("oppo"), std::nullopt);
  EXPECT_EQ(EnumFromValue<Channel>(7), Channel::P_4399);
  // 7 is the highest Channel value, so 8 is the first to be refused.
  EXPECT_EQ(EnumFromValue<Channel>(8), std::nullopt);
  EXPECT_EQ(EnumFromValue<InitAdType>(-1), std::nullopt);

  // Every name maps back to its own value.
  for (std::int32_t v = 0; v <= 24; ++v)
    EXPECT_EQ(EnumFromName<ShowAdType>(NameOf(static_cast<ShowAdType>(v))), static_cast<ShowAdType>(v));
  // The bound is the last InitAdType value and has to grow with the enum, or a new name goes
  // unchecked.
  for (std::int32_t v = 0; v <= 15; ++v)
    EXPECT_EQ(EnumFromName<InitAdType>(NameOf(static_cast<InitAdType>(v))), static_cast<InitAdType>(v));
}

}  // namespace
}  // namespace tc
