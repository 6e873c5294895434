/*
 * Covers the rules that decide whether and when a requested ad is shown: request intervals,
 * cool-downs, delays, refreshing, pausing and the banner switch. A test registers assets with the
 * rules it needs, starts the manager, makes requests through MOXGlobal and compares the native
 * calls that come out. Requests by CallAds reach the native side a frame later, while
 * CallRefreshBanner sends its calls at once. Per-key state lives in the manager's pools, so
 * earlier requests in a test shape the later ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_kit_world.h"
#include "ads/mox_global.h"
#include "ads/mox_test_ads.h"
#include "platform/native/null_native_layer.h"

namespace tc {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ShowPolicy : public testing_support::AdKitWorld {
 protected:
  // Requests the key, lets the request reach the native side, and tells whether it was shown.
  bool RequestShown(const std::string& key, const std::string& showMethod) {
    MOXGlobal::StartAds().CallAds(key);
    Frames(1);
    // Taking the calls also empties the record, so each request is judged by its own calls only.
    const std::vector<std::string> methods = TakeMethods();
    return std::find(methods.begin(), methods.end(), showMethod) != methods.end();
  }
};

TEST_F(ShowPolicy, WithoutAdPlatformEveryRequestIsGrantedBeforeTheCallReturns) {
  Asset(Channel::NONE,
        R"({"type": "AdData", "adType": "initRewardVideo", "adId": "1", "param": 4, "showKey": "video"})");
  Start(Settings(Channel::NONE));
  log.Clear();
  int paid = 0, failed = 0;
  // The second key has no record, yet it is granted like the first: with channel NONE the success
  // callback runs whatever the key.
  for (const char* key : {"video", "no such key"})
    MOXGlobal::StartAds().CallAds(
        key, [&] { ++paid; }, [&] { ++failed; });
  // Checked before any frame runs, which proves that the callbacks ran inside CallAds.
  EXPECT_EQ(paid, 2);
  Frames(3);
  EXPECT_EQ(failed, 0);
  EXPECT_THAT(log.lines(), IsEmpty());
  // Starting up still initialises the asset. What must not follow is a show call.
  EXPECT_THAT(TakeMethods(), ElementsAre("initRewardVideo"));
}

// The failed lookup leaves no entry in the pool, so the second request is looked up and logged
// again, like the first.
TEST_F(ShowPolicy, AKeyWithoutRecordIsLoggedAtEachRequestAndChangesNothing) {
  Start(Settings(Channel::OPPO));
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(RequestShown("nat", "showNativeBanner"));
  EXPECT_EQ(log.Count("mox:::error!!!!! the key is null"), 2);
  EXPECT_TRUE(manager().adParamPool.empty());
}

// A set of interval rules and the requests, counted from 1, that get through. With isFirst true
// the very first request is shown; with false it is held and already counts towards the interval.
struct IntervalCase {
  const char* name;
  bool isFirst;
  int interval;
  bool stopInterval;
  std::vector<int> shownRequests;  // of requests 1..8
};

class IntervalCounting : public ShowPolicy, public testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalCounting, ShowsOnTheRequestsOfItsPattern) {
  const IntervalCase& c = GetParam();
  Asset(Channel::OPPO, std::string(R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "9", "param": 5,)") +
                           R"("showKey": "nat", "isInterval": true, "interval": )" + std::to_string(c.interval) +
                           R"(, "isFirst": )" + (c.isFirst ? "true" : "false") + R"(, "stopInterval": )" +
                           (c.stopInterval ? "true" : "false") + "}");
  Start(Settings(Channel::OPPO));
  // Drops the initialisation call made during start-up.
  TakeMethods();
  std::vector<int> shown;
  for (int request = 1; request <= 8; ++request)
    if (RequestShown("nat", "showNativeBanner")) shown.push_back(request);
  EXPECT_EQ(shown, c.shownRequests);
}

// With interval 2, two requests are held between shows: a locked first request gives 3 and 6, a
// free one gives 1, 4 and 7. With stopInterval the counting ends at the unlock on request 4, so
// everything from there on is shown. Interval 1 holds every other request.
INSTANTIATE_TEST_SUITE_P(Patterns, IntervalCounting,
                         testing::Values(IntervalCase{"FirstLockedEveryThird", false, 2, false, {3, 6}},
                                         IntervalCase{"FirstShownEveryThird", true, 2, false, {1, 4, 7}},
                                         IntervalCase{
                                             "StopsCountingAtTheFirstUnlock", true, 2, true, {1, 4, 5, 6, 7, 8}},
                                         IntervalCase{"EverySecond", false, 1, false, {2, 4, 6, 8}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShowPolicy, TheFirstTimeLockLogsItsStepsAndStartsTheCountAndTheCoolDown) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "9", "showKey": "nat",
                           "isFirst": false, "isInterval": true, "interval": 3, "isCD": true, "CDTime": 5})");
  Start(Settings(Channel::OPPO));
  log.Clear();
  EXPECT_FALSE(RequestShown("nat", "showNativeBanner"));
  EXPECT_THAT(log.lines(), ElementsAre("mox:::lock for first", "mox:::lock!!! , number of intervals - 1.",
                                       "mox:::lock!!!，open timekeeper"));
  // The locked first request has already been counted: 3 - 1 = 2.
  EXPECT_EQ(*manager().intervalPool.find("nat"), 2);
  // The cool-down started at 5 and has run for the one frame inside RequestShown.
  EXPECT_NEAR(*manager().CDTimePool.find("nat"), 5.0f - kFrame, 1e-4);
  // The pooled copy is marked as past its first time, so this lock applies once per key.
  EXPECT_TRUE(manager().adParamPool.find("nat")->get()->isFirst);
}

// The show at t = 0 starts 30 seconds of cool-down, so the request at 10 is held with about 20
// left. By 31 it has run out and the ad is shown; stopCDTime then switches the rule off, which is
// why the request at 32 gets through only a second later.
TEST_F(ShowPolicy, CoolDownHoldsRequestsUntilItRunsOutAndStopCDTimeEndsItAfterOneRestart) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "9", "showKey": "nat",
                           "isCD": true, "CDTime": 30, "stopCDTime": true})");
  Start(Settings(Channel::OPPO));
  log.Clear();
  TakeMethods();
  MOXGlobal::StartAds().CallAds("nat");
  EXPECT_THAT(TakeMethods(), IsEmpty()) << "shown inside the request";
  Frames(1);
  EXPECT_THAT(TakeMethods(), ElementsAre("showNativeBanner"));  // t = 0
  EXPECT_TRUE(log.Contains("mox:::无间隔 ，弹出 ，开始计时"));
  RunSeconds(10);
  EXPECT_FALSE(RequestShown("nat", "showNativeBanner"));  // t = 10
  ASSERT_EQ(log.Count("mox:::存在间隔剩余间隔"), 1);
  const std::string& held = *std::find_if(log.lines().begin(), log.lines().end(),
                                          [](const std::string& l) { return l.starts_with("mox:::存在间隔剩余间隔"); });
  // Cuts off the fixed text and leaves the number followed by the unit. std::stof reads up to the
  // first character that is no part of a number, so the unit does no harm.
  const std::string seconds = held.substr(std::string("mox:::存在间隔剩余间隔").size());
  ASSERT_TRUE(seconds.ends_with("秒"));
  EXPECT_NEAR(std::stof(seconds), 20.0f, 0.1f);
  RunSeconds(21);
  EXPECT_TRUE(RequestShown("nat", "showNativeBanner"));  // t = 31
  EXPECT_FALSE(manager().adParamPool.find("nat")->get()->isCD);
  RunSeconds(1);
  EXPECT_TRUE(RequestShown("nat", "showNativeBanner"));  // t = 32
}

// Request 1 is shown and starts the cool-down. Request 2 is held by the interval. Request 3 passes
// the interval but is held by the cool-down, and the count restarts all the same, so request 4 is
// held by the interval again. Without that restart, request 4 would log a second unlock and a
// second cool-down line.
TEST_F(ShowPolicy, AnIntervalUnlockHeldByTheCoolDownStillRestartsTheCount) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "9", "showKey": "nat",
                           "isInterval": true, "interval": 1, "isCD": true, "CDTime": 100})");
  Start(Settings(Channel::OPPO));
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) shown.push_back(RequestShown("nat", "showNativeBanner"));
  EXPECT_THAT(shown, ElementsAre(true, false, false, false));
  EXPECT_EQ(log.Count("mox:::unlock!!! , show advertisement."), 1);
  EXPECT_EQ(log.Count("mox:::存在间隔剩余间隔"), 1);
}

TEST_F(ShowPolicy, APausingInterstitialHeldByItsCoolDownDoesNotFreezeGameTime) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initInterstitialAd", "adId": "9", "param": 3,
                           "showKey": "nat", "isPause": true, "isCD": true, "CDTime": 60})");
  Start(Settings(Channel::OPPO));
  EXPECT_TRUE(RequestShown("nat", "showInterstitialAd"));
  Report("onAdClose", "30", "3");
  Frames(2);
  // The first pause must be over before the held request is made, or the last check could not tell
  // whose pause it sees.
  ASSERT_EQ(world->time().timeScale, 1.0f);
  // A held ad is never shown and so never closes. If it paused the game, no report would come to
  // resume it.
  EXPECT_FALSE(RequestShown("nat", "showInterstitialAd"));
  Frames(2);
  EXPECT_EQ(world->time().timeScale, 1.0f);
}

// The asset asks for a pause, but a native banner is no interstitial, so the flag has no effect on
// game time.
TEST_F(ShowPolicy, OnlyInterstitialKindsPauseTheGame) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "9", "showKey": "flo",
                           "isPause": true})");
  Start(Settings(Channel::OPPO));
  EXPECT_TRUE(RequestShown("flo", "showNativeBanner"));
  Frames(2);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_FALSE(log.Contains("mox:::game pause"));
}

// "a" finds the scale at 0.5 and freezes it, so "b" finds 0. The scale to go back to is the one
// from before the first pause, whichever of the two closes last.
TEST_F(ShowPolicy, OverlappingPausingInterstitialsRestoreTheScaleTheFirstFound) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initInterstitialAd", "adId": "1", "param": 1,
                           "showKey": "a", "isPause": true})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeInterstitialAd", "adId": "2", "param": 2,
                           "showKey": "b", "isPause": true})");
  Start(Settings(Channel::OPPO));
  world->time().timeScale = 0.5f;
  EXPECT_TRUE(RequestShown("a", "showInterstitialAd"));
  Frames(2);
  EXPECT_TRUE(RequestShown("b", "showNativeInterstitialAd"));
  // Closed in the order they were shown, the later one must not restore the frozen scale.
  Report("onAdClose", "30", "1");
  Report("onAdClose", "61", "2");
  Frames(2);
  EXPECT_EQ(world->time().timeScale, 0.5f);
}

// Five seconds at scale 0 count for nothing. After that 2.9 seconds are still short of the delay
// of 3, and the further 0.2 bring it to 3.1 and release the show.
TEST_F(ShowPolicy, ADelayCountsGameTimeOnly) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "9", "showKey": "nat",
                           "isDealyTime": true, "delayTime": 3})");
  Start(Settings(Channel::OPPO));
  TakeMethods();
  world->time().timeScale = 0.0f;
  MOXGlobal::StartAds().CallAds("nat");
  RunSeconds(5);
  EXPECT_THAT(TakeMethods(), IsEmpty());
  world->time().timeScale = 1.0f;
  RunSeconds(2.9);
  EXPECT_THAT(TakeMethods(), IsEmpty());
  RunSeconds(0.2);
  EXPECT_THAT(TakeMethods(), ElementsAre("showNativeBanner"));
}

// With a refresh time of 2, the shows within 4.5 seconds fall at about 0, 2 and 4. The 6 seconds
// after the close would have room for three more, so the lone close call proves that the refresh
// is gone.
TEST_F(ShowPolicy, ARefreshingPlacementIsReRequestedUntilItsCloseKeyRemovesIt) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "9", "showKey": "flo",
                           "closeKey": "noflo", "isRefresh": true, "refreshTime": 2})");
  Start(Settings(Channel::OPPO));
  TakeMethods();
  MOXGlobal::StartAds().CallAds("flo");
  RunSeconds(4.5);
  EXPECT_THAT(TakeMethods(), ElementsAre("showNativeBanner", "showNativeBanner", "showNativeBanner"));
  MOXGlobal::StartAds().CallAds("noflo");
  RunSeconds(6);
  EXPECT_THAT(TakeMethods(), ElementsAre("closeNativeBanner"));
  // Its next own request registers the refresh again.
  MOXGlobal::StartAds().CallAds("flo");
  RunSeconds(2.5);
  EXPECT_THAT(TakeMethods(), ElementsAre("showNativeBanner", "showNativeBanner"));
}

// The switch still remembers the key and state it was given, but with refresh off in the settings
// no banner becomes current and nothing is sent.
TEST_F(ShowPolicy, TheBannerSwitchDoesNothingWithRefreshOff) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "9", "showKey": "ban"})");
  Start(Settings(Channel::OPPO));
  TakeMethods();
  MOXGlobal::StartAds().CallRefreshBanner("ban", true);
  RunSeconds(2);
  EXPECT_EQ(manager().ShowBannerAble(), std::make_pair(std::string("ban"), true));
  EXPECT_EQ(manager().bannerParam, nullptr);
  EXPECT_THAT(TakeMethods(), IsEmpty());
}

TEST_F(ShowPolicy, SwitchingBannersClosesTheOldOneByItsTypeFirst) {
  Asset(Channel::OPPO,
        R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "1", "param": 1, "showKey": "A"})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initFallsBanner", "adId": "2", "param": 2, "showKey": "B"})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "3", "param": 3, "showKey": "C"})");
  MOXAdEditor settings = Settings(Channel::OPPO);
  settings.isRefresh = true;
  // Long enough for the banner timer to stay out of the way, so the recorded calls come from the
  // switches alone.
  settings.setBannerIntervalTime = 1000;
  Start(settings);
  TakeMethods();
  using engine::NativeCall;
  // No frame runs between these calls, so the order checked below is the order in which the switch
  // itself sends them. Each old banner is closed by the method of its own type and with its own
  // handle before the new one is shown.
  MOXGlobal::StartAds().CallRefreshBanner("A", true).CallRefreshBanner("B", true).CallRefreshBanner("C", true);
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"showNativeBanner", {1}}, NativeCall{"closeNativeBanner", {1}},
                                       NativeCall{"showWaterFallBannerAd", {2}},
                                       NativeCall{"closeWaterFallBannerAd", {2}}, NativeCall{"showBanner", {3}}));
  MOXGlobal::StartAds().CallRefreshBanner("C", false);
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"closeBanner", {3}}));
  // Switching off closes the banner but keeps it as the current one.
  ASSERT_NE(manager().bannerParam, nullptr);
  EXPECT_EQ(manager().bannerParam->key, "C");
}

TEST_F(ShowPolicy, OffTheDeviceSwitchingBannersClosesThePlaceholderBanner) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "1", "showKey": "A"})");
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "2", "showKey": "B"})");
  MOXAdEditor settings = Settings(Channel::OPPO);
  settings.isRefresh = true;
  settings.setBannerIntervalTime = 1000;
  engine::ObjectRef panel;
  // The builder has to be set before Start, which brings the scene up. The panel reference is
  // filled in when the builder runs.
  sceneBuilder = [&](engine::World& w) {
    panel = w.CreateObject("banner panel").ref();
    w.CreateObject("MOXTestAds").AddComponent<MOXTestAds>().nativeBanner = panel;
  };
  Start(settings, std::make_shared<engine::NullNativeLayer>());
  MOXGlobal::StartAds().CallRefreshBanner("A", true).CallRefreshBanner("B", true);
  EXPECT_FALSE(panel->activeSelf());
  // Turned on by hand, so that the next check can see the switch-off hide it again.
  panel->SetActive(true);
  MOXGlobal::StartAds().CallRefreshBanner("B", false);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ShowPolicy, TheBannerTimerReRequestsTheSwitchedOnBannerAtItsInterval) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "9", "param": 8, "showKey": "ban"})");
  MOXAdEditor settings = Settings(Channel::OPPO);
  settings.isRefresh = true;
  // With an interval of 0 the timer asks again in each frame: one show from the switch plus three
  // from the frames make the four expected below. After the switch-off the same three frames add
  // nothing to the close.
  settings.setBannerIntervalTime = 0;
  Start(settings);
  TakeMethods();
  MOXGlobal::StartAds().CallRefreshBanner("ban", true);
  Frames(3);
  EXPECT_THAT(TakeMethods(), ElementsAre("showBanner", "showBanner", "showBanner", "showBanner"));
  MOXGlobal::StartAds().CallRefreshBanner("ban", false);
  Frames(3);
  EXPECT_THAT(TakeMethods(), ElementsAre("closeBanner"));
}

// Both keys go down in the same frame and lead to a single call, and the second frame adds none.
TEST_F(ShowPolicy, EscapeOrBackAsksTheNativeSideToQuitOncePerFrame) {
  Start(Settings(Channel::OPPO));
  TakeMethods();
  world->input().QueueKeyDown(engine::Key::Escape);
  world->input().QueueKeyDown(engine::Key::Backspace);
  Frames(2);
  EXPECT_THAT(TakeMethods(), ElementsAre("onQuitGame"));
}

}  // namespace
}  // namespace tc
