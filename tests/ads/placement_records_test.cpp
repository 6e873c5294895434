/*
 * Checks what the ad manager builds from the ad assets when it starts. Each asset can yield a
 * close record and a show record, which SearchAdParam later finds by key, and it can cause an
 * initialisation call to the native side. The tests register assets, call Start, and then read the
 * manager's lists or take the recorded native calls. Two parameterised suites cover the arguments
 * sent per ad format and the cases in which two assets share one native unit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_kit_world.h"

namespace tc {
namespace {

using engine::NativeCall;
using testing::ElementsAre;
using testing::IsEmpty;

class PlacementRecords : public testing_support::AdKitWorld {
 protected:
  // The (key, role) of every record, in build order.
  std::vector<std::string> RecordKeys() {
    // The role is appended to the key, so two records with an equal key, such as "same close" and
    // "same show", can be told apart.
    std::vector<std::string> keys;
    for (const auto& record : manager().showAdList)
      keys.push_back(record->key + (record->isClose ? " close" : " show"));
    return keys;
  }
};

// The first asset has no keys and yields no record, the second yields two and the third yields
// one. Lookup returns the first match in list order, so "same" finds the second asset's close
// record with param 2, although two show records have that key as well.
TEST_F(PlacementRecords, EachAssetGivesItsCloseRecordBeforeItsShowRecord) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "1", "param": 1})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "2", "param": 2,
                           "showKey": "same", "closeKey": "same"})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "3", "param": 3, "showKey": "same"})");
  Start(Settings(Channel::OPPO));
  // This list has an entry per asset, with or without keys, while showAdList has one per key.
  EXPECT_EQ(manager().adParam.size(), 3u);
  EXPECT_THAT(RecordKeys(), ElementsAre("same close", "same show", "same show"));
  const auto found = manager().SearchAdParam("same");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->isClose);
  EXPECT_EQ(found->showAdType, ShowAdType::closeBanner);
  EXPECT_EQ(found->param, 2);
  // Keys match by exact case. An empty key finds nothing, even though the first asset was loaded
  // without keys.
  EXPECT_EQ(manager().SearchAdParam("SAME"), nullptr);
  EXPECT_EQ(manager().SearchAdParam(""), nullptr);
}

TEST_F(PlacementRecords, ARecordCopiesTheAssetsRulesAndAFreshCopyIsHandedOutPerLookup) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initInterstitialAd", "adId": "1", "param": 5,
      "showKey": "nat", "isFirst": false, "isInterval": true, "interval": 2, "stopInterval": true, "isPause": true,
      "isCD": true, "CDTime": 30, "stopCDTime": true, "isDealyTime": true, "delayTime": 3, "isRefresh": true,
      "refreshTime": 9, "isRemoveKey": true, "removeKey": "flo", "isBannerRefreshForScene": true, "sceneName": "Game"})");
  Start(Settings(Channel::OPPO));
  // The values are given by position and must follow the member order of MOXShowAD. Two
  // neighbouring bools that change places would still compile, so a new member there means going
  // through this list again.
  const MOXShowAD expected{ShowAdType::showInterstitialAd,
                           "nat",
                           false,
                           true,
                           2,
                           true,
                           5,
                           true,
                           true,
                           30,
                           true,
                           true,
                           3,
                           true,
                           9,
                           true,
                           "flo",
                           true,
                           "Game",
                           false};
  const auto first = manager().SearchAdParam("nat");
  const auto second = manager().SearchAdParam("nat");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, expected);
  // Compares the pointers, not the contents: the two lookups give equal but separate objects.
  EXPECT_NE(first, second);
  // A caller may change its copy. Neither the other copy nor the listed record may follow, or one
  // request would alter the rules that later lookups start from.
  first->isFirst = true;
  EXPECT_FALSE(second->isFirst);
  EXPECT_FALSE(manager().showAdList[0]->isFirst);
}

// Because the asset refreshes, its close record is given isRemoveKey true and the asset's own show
// key "flo" as removeKey, whatever the asset says. The show record keeps the asset's values, false
// and "other". Closing by "noflo" can thus end the refresh of "flo".
TEST_F(PlacementRecords, ARefreshingAssetsCloseRecordStopsItsShowKeysRefresh) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "1", "showKey": "flo",
                           "closeKey": "noflo", "isRefresh": true, "isRemoveKey": false, "removeKey": "other"})");
  Start(Settings(Channel::OPPO));
  const auto close = manager().SearchAdParam("noflo");
  const auto show = manager().SearchAdParam("flo");
  EXPECT_TRUE(close->isRemoveKey);
  EXPECT_EQ(close->removeKey, "flo");
  EXPECT_FALSE(show->isRemoveKey);
  EXPECT_EQ(show->removeKey, "other");
}

TEST_F(PlacementRecords, OnlyShowRecordsBecomeSceneBannersAndTheyAreTheListedRecords) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "1", "showKey": "ban",
                           "closeKey": "noban", "isBannerRefreshForScene": true, "sceneName": "Game"})");
  Start(Settings(Channel::OPPO));
  ASSERT_EQ(manager().sceneBanners.size(), 1u);
  // Index 1 is the show record, since the close record comes first. The pointers are equal, so a
  // change made through one list is seen through the other.
  EXPECT_EQ(manager().sceneBanners[0], manager().showAdList[1]);
  EXPECT_EQ(manager().sceneBanners[0]->key, "ban");
}

// One asset and the exact native calls that starting with it must produce. An empty list means
// that nothing may be sent.
struct InitCase {
  const char* name;
  Channel channel;
  std::string asset;  // members after "adId": "945", "param": 4
  std::vector<NativeCall> calls;
};

class NativeInitialisation : public PlacementRecords, public testing::WithParamInterface<InitCase> {};

TEST_P(NativeInitialisation, SendsTheNativeIdAndArgumentsOfItsFormat) {
  const InitCase& c = GetParam();
  // The case supplies bare JSON members without a leading comma or closing brace, because both are
  // added here.
  Asset(c.channel, R"({"type": "AdData", "adId": "945", "param": 4, )" + c.asset + "}");
  Start(Settings(c.channel));
  EXPECT_EQ(TakeCalls(), c.calls);
}

using S = std::string;
// The expected arguments are native id, open id, handle and limit. An asset without an open id
// sends an empty string, and one without a limit sends -1. Some formats put a prefix before the ad
// id: style "2" with ad id "945" gives "NativeBanner2_945", and without a style it is
// "NativeBanner_945". The banner template drops its prefix on P_4399. S spells out that these
// arguments are std::string and not character pointers.
INSTANTIATE_TEST_SUITE_P(
    Formats, NativeInitialisation,
    testing::Values(InitCase{"Banner",
                             Channel::OPPO,
                             R"("adType": "initBanner", "openId": "o", "limit": 2)",
                             {{"initBanner", {S("945"), S("o"), 4, 2}}}},
                    InitCase{"NativeBannerWithStyle",
                             Channel::OPPO,
                             R"("adType": "initNativeBanner", "style": "2")",
                             {{"initNativeBanner", {S("NativeBanner2_945"), S(""), 4, -1}}}},
                    InitCase{"NativeBannerWithoutStyle",
                             Channel::OPPO,
                             R"("adType": "initNativeBanner")",
                             {{"initNativeBanner", {S("NativeBanner_945"), S(""), 4, -1}}}},
                    InitCase{"NativeInterstitial",
                             Channel::OPPO,
                             R"("adType": "initNativeInterstitialAd", "style": "1")",
                             {{"initNativeInterstitialAd", {S("NativeStyle1_945"), S(""), 4, -1}}}},
                    InitCase{"BannerTemplate",
                             Channel::OPPO,
                             R"("adType": "initNativeBannerTemplate")",
                             {{"initNativeBanner", {S("templet_945"), S(""), 4, -1}}}},
                    InitCase{"BannerTemplateOn4399",
                             Channel::P_4399,
                             R"("adType": "initNativeBannerTemplate")",
                             {{"initNativeBanner", {S("945"), S(""), 4, -1}}}},
                    InitCase{"InterstitialTemplate",
                             Channel::VIVO,
                             R"("adType": "initNativeInterstitialTemplate")",
                             {{"initNativeInterstitialAd", {S("templet_945"), S(""), 4, -1}}}},
                    InitCase{"InterstitialVideo",
                             Channel::OPPO,
                             R"("adType": "initInterstitialVideoAd")",
                             {{"initInterstitialAd", {S("video_945"), S(""), 4, -1}}}},
                    InitCase{"RewardVideo",
                             Channel::OPPO,
                             R"("adType": "initRewardVideo", "openId": "x")",
                             {{"initRewardVideo", {S("945"), S("x"), 4, -1}}}},
                    InitCase{"WaterfallSendsNoOpenId",
                             Channel::OPPO,
                             R"("adType": "initFallsRewardVideo", "openId": "x")",
                             {{"initWaterFallRewardAd", {S("945"), S(""), 4, -1}}}},
                    InitCase{"PatchSendsNothing", Channel::OPPO, R"("adType": "initNativePatch")", {}},
                    InitCase{"IconSendsNothing", Channel::OPPO, R"("adType": "initIcon")", {}},
                    InitCase{"FullVideoSendsNothing", Channel::OPPO, R"("adType": "initFullVideo")", {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Two assets with the same ad id, and what becomes of them: the initialisation calls sent, and
// whether the second one gives up its own handle.
struct SharingCase {
  const char* name;
  std::string first, second;  // members of two assets with ad id "945"
  std::vector<std::string> methods;
  bool shareHandle;
};

class NativeUnitSharing : public PlacementRecords, public testing::WithParamInterface<SharingCase> {};

// The assets start with handles 1 and 2. When they share a unit, only the first is initialised and
// the second takes over handle 1, so that native reports about the unit reach both. Otherwise both
// are initialised and the second keeps 2.
TEST_P(NativeUnitSharing, EqualAdIdFormatAndOpenIdShareOneUnitExceptForWaterfalls) {
  const SharingCase& c = GetParam();
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adId": "945", "param": 1, "showKey": "a", )" + c.first + "}");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adId": "945", "param": 2, "showKey": "b", )" + c.second + "}");
  Start(Settings(Channel::OPPO));
  EXPECT_EQ(TakeMethods(), c.methods);
  EXPECT_EQ(manager().SearchAdParam("b")->param, c.shareHandle ? 1 : 2);
  // The handle has to change in the asset list as well as in the record, or the two would disagree
  // about which unit the placement uses.
  EXPECT_EQ(manager().adParam[1].param, c.shareHandle ? 1 : 2);
}

// The cases differ in one point at a time: the open id, then the format. The two waterfall cases
// show that the exception is made per format: two equal initFallsBanner assets stay apart, while
// two equal initFallsFloat assets share.
INSTANTIATE_TEST_SUITE_P(
    Units, NativeUnitSharing,
    testing::Values(
        SharingCase{"SameBanner", R"("adType": "initBanner")", R"("adType": "initBanner")", {"initBanner"}, true},
        SharingCase{"OtherOpenId",
                    R"("adType": "initBanner", "openId": "x")",
                    R"("adType": "initBanner")",
                    {"initBanner", "initBanner"},
                    false},
        SharingCase{"OtherFormat",
                    R"("adType": "initBanner")",
                    R"("adType": "initNativeBanner")",
                    {"initBanner", "initNativeBanner"},
                    false},
        SharingCase{"WaterfallBannersNeverShare",
                    R"("adType": "initFallsBanner")",
                    R"("adType": "initFallsBanner")",
                    {"initWaterFallBannerAd", "initWaterFallBannerAd"},
                    false},
        SharingCase{"WaterfallFloatsShare",
                    R"("adType": "initFallsFloat")",
                    R"("adType": "initFallsFloat")",
                    {"initWaterFallFloatIconAd"},
                    true}),
    [](const auto& test) { return std::string(test.param.name); });

// Initialisation goes by asset and not by record, so the native call is made although no key could
// ever request this ad.
TEST_F(PlacementRecords, AnAssetWithoutKeysIsInitialisedButNeverFound) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "1", "param": 3})");
  Start(Settings(Channel::OPPO));
  EXPECT_THAT(TakeMethods(), ElementsAre("initBanner"));
  EXPECT_THAT(manager().showAdList, IsEmpty());
}

}  // namespace
}  // namespace tc
