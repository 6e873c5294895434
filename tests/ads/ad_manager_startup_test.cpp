#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_kit_world.h"
#include "ads/mox_global.h"

namespace tc {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StartUp : public testing_support::AdKitWorld {};

TEST_F(StartUp, CreatesTheManagerBridgeAndServiceObjectOnceAndTheySurviveSceneLoads) {
  Asset(Channel::XIAOMI, R"({"type": "XMData", "adType": "initBanner", "adId": "1", "showKey": "ban"})");
  Start(Settings(Channel::XIAOMI));
  // A second start-up and a scene reload must neither add a manager nor repeat the two log lines
  // checked below.
  MOXInit::AdManageInit();
  world->LoadScene(0);
  Frames(2);
  for (const char* name : {"MOXAdMananger", "SDKManager", "MOXTools"}) {
    EXPECT_NE(world->Find(name), nullptr) << name;
  }
  EXPECT_EQ(world->FindObjectsOfType<MOXAdManager>().size(), 1u);
  EXPECT_THAT(log.lines(), ElementsAre("mox:::current version Version-3.1.5", "mox:::current channel:XIAOMI"));
  EXPECT_EQ(MOXGlobal::GetChannel(), Channel::XIAOMI);
  EXPECT_EQ(manager().adParam[0].channel, Channel::XIAOMI);
}

TEST_F(StartUp, WithLoggingOffWritesNoKitLine) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "1", "showKey": "ban"})");
  // The null ad id here and the unreadable report below each write a line when logging is on, as
  // the next test shows, so the empty log is a result of isLog.
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": null, "showKey": "nat"})");
  MOXAdEditor settings = Settings(Channel::OPPO);
  settings.isLog = false;
  Start(settings);
  MOXGlobal::StartAds().CallAds("ban").CallAds("no such key");
  world->PostNativeMessage("SDKManager", "onAdClose", "not json");
  Frames(2);
  EXPECT_THAT(log.lines(), IsEmpty());
  EXPECT_THAT(TakeMethods(), ElementsAre("initBanner", "showBanner"));
}

TEST_F(StartUp, KitLinesOfAMissingAdIdAndAnUnreadableReportCarryThePrefix) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": null, "showKey": "a"})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "", "showKey": "b"})");
  Start(Settings(Channel::OPPO));
  world->PostNativeMessage("SDKManager", "onAdClose", "not json");
  Frames(1);
  // The lines stand in the order of events: version and channel, the null id met while loading,
  // then the report delivered one frame later. The last matcher checks just the beginning, leaving
  // the reason's wording open.
  EXPECT_THAT(log.lines(), ElementsAre("mox:::current version Version-3.1.5", "mox:::current channel:OPPO",
                                       "mox:::error adid is null", testing::StartsWith("mox:::native report \"onAdClose\" ignored: ")));
  // The asset without an ad id gets neither a native unit nor a record; an empty id is an id.
  EXPECT_THAT(TakeMethods(), ElementsAre("initBanner"));
  EXPECT_EQ(manager().SearchAdParam("a"), nullptr);
  EXPECT_NE(manager().SearchAdParam("b"), nullptr);
}

TEST_F(StartUp, RefusedSettingsSayOneLineKeepTheirChannelAndPayNothingWithoutAnAdvertisement) {
  struct Case {
    const char* text;
    Channel channel;
  };
  for (const Case& c : {Case{R"({"channel": "OPPO", "isLog": "yes"})", Channel::OPPO},
                        Case{R"({"channel": "NOWHERE", "isLog": true})", Channel::NONE}, Case{"{", Channel::NONE}}) {
    std::filesystem::create_directories(assets / "ads");
    std::ofstream(assets / "ads" / "settings.json") << c.text;
    log.Clear();
    const MOXAdEditor settings = MOXInit::ReadSettings(engine::Resources(assets));
    EXPECT_EQ(settings.channel, c.channel) << c.text;
    EXPECT_FALSE(settings.settingsLoaded);
    ASSERT_EQ(log.lines().size(), 1u) << c.text;
    EXPECT_THAT(log.lines()[0], testing::StartsWith("kit settings not loaded: "));
    EXPECT_THAT(log.lines()[0], testing::HasSubstr("settings.json"));
  }

  Asset(Channel::NONE, R"({"type": "AdData", "adType": "initRewardVideo", "adId": "1", "showKey": "video"})");
  MOXAdEditor fallback;
  fallback.settingsLoaded = false;
  Start(fallback);
  int paid = 0, failed = 0;
  MOXGlobal::StartAds().CallAds("video", [&] { ++paid; }, [&] { ++failed; }).CallAds("nat", [&] { ++paid; });
  Frames(2);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(failed, 1);
}

TEST_F(StartUp, TakesItsSettingsFromTheSettingsAsset) {
  // The values are given by position, so a member put in between would shift them. They reach the
  // kit as the argument of Start; no settings file is written here.
  MOXAdEditor settings{Channel::HUAWEI, true, true, 12.5f, true, false};
  Start(settings);
  const MOXAdManager& m = manager();
  EXPECT_EQ(m.channel, Channel::HUAWEI);
  EXPECT_TRUE(m.isTest);
  EXPECT_TRUE(m.isRefresh);
  EXPECT_EQ(m.setBannerIntervalTime, 12.5f);
  EXPECT_TRUE(m.testAds);
  EXPECT_FALSE(m.isLog);
}

// Banners a and b name the scene "Game" and c names "Menu". Loading "Game" shows a (handle 1),
// then closes it and shows b (handle 2), so the last match in file order stays on screen and c is
// never shown.
TEST_F(StartUp, ASceneMatchingTwoSceneBannersSwitchesBothInRecordOrder) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "1", "param": 1, "showKey": "a",
                           "isBannerRefreshForScene": true, "sceneName": "Game"})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "2", "param": 2, "showKey": "b",
                           "isBannerRefreshForScene": true, "sceneName": "Game"})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "3", "param": 3, "showKey": "c",
                           "isBannerRefreshForScene": true, "sceneName": "Menu"})");
  MOXAdEditor settings = Settings(Channel::OPPO);
  settings.isRefresh = true;
  settings.setBannerIntervalTime = 1000;
  Start(settings);
  using engine::NativeCall;
  const auto calls = TakeCalls();
  // Skips the first three calls, one initBanner for each asset, to compare just the switching.
  EXPECT_THAT(
      std::vector<NativeCall>(calls.begin() + 3, calls.end()),
      ElementsAre(NativeCall{"showBanner", {1}}, NativeCall{"closeBanner", {1}}, NativeCall{"showBanner", {2}}));
  EXPECT_EQ(manager().ShowBannerAble(), std::make_pair(std::string("b"), true));
}

// The banner matches the loaded scene, but isRefresh is not turned on: it is initialised and not
// shown, and ShowBannerAble answers with an empty key and false.
TEST_F(StartUp, SceneBannersNeedBannerRefreshOn) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "1", "showKey": "a",
                           "isBannerRefreshForScene": true, "sceneName": "Game"})");
  Start(Settings(Channel::OPPO));
  EXPECT_THAT(TakeMethods(), ElementsAre("initBanner"));
  EXPECT_EQ(manager().ShowBannerAble(), std::make_pair(std::string(""), false));
}

}  // namespace
}  // namespace tc
