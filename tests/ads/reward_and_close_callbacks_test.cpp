#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_kit_world.h"
#include "ads/mox_bridge.h"
#include "ads/mox_global.h"

namespace tc {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Callbacks : public testing_support::AdKitWorld {
 protected:
  // Only registers assets. Each test calls Start itself, which leaves room to set things up before
  // it, as the toast test does with the language.
  void SetUp() override {
    Asset(Channel::VIVO,
          R"({"type": "VIVOData", "adType": "initRewardVideo", "adId": "r", "param": 7, "showKey": "video"})");
    Asset(Channel::VIVO, R"({"type": "VIVOData", "adType": "initInterstitialAd", "adId": "i", "param": 3,
                             "showKey": "nat", "isPause": true})");
    Asset(Channel::VIVO, R"({"type": "VIVOData", "adType": "initFallsInterstitial", "adId": "f", "param": 12,
                             "showKey": "fall"})");
    Asset(Channel::VIVO,
          R"({"type": "VIVOData", "adType": "initNativeBanner", "adId": "b", "param": 9, "showKey": "ban"})");
  }
  // A request whose show call has reached the native side.
  void Request(const std::string& key, AdCallback callBack) {
    // CallAds does not reach the native side by itself; the show call goes out in the frame that
    // follows.
    MOXGlobal::StartAds().CallAds(key, std::move(callBack));
    Frames(1);
  }
  // Sends a report and delivers it.
  void Deliver(std::string name, std::string type, std::string param) {
    Report(std::move(name), std::move(type), std::move(param));
    Frames(1);
  }
};

// The second request takes the place of the first one's callback under handle 7. The first
// completion uses it up, so the repeated report pays nothing, and neither does one for the unused
// handle 99.
TEST_F(Callbacks, OfTwoRewardedRequestsOfOneHandleOnlyTheSecondPaysAndOnlyOnce) {
  Start(Settings(Channel::VIVO));
  std::vector<std::string> paid;
  Request("video", [&] { paid.push_back("first"); });
  Request("video", [&] { paid.push_back("second"); });
  Deliver("onAdComplete", "40", "7");
  Deliver("onAdComplete", "40", "7");
  Deliver("onAdComplete", "40", "99");
  EXPECT_THAT(paid, ElementsAre("second"));
}

TEST_F(Callbacks, ARewardedRequestThatComesToNothingRunsItsFailureCallbackOnce) {
  Asset(Channel::VIVO, R"({"type": "VIVOData", "adType": "initRewardVideo", "adId": "l", "param": 8,
                           "showKey": "locked", "isFirst": false})");
  Start(Settings(Channel::VIVO));
  std::vector<std::string> outcomes;
  const auto Ask = [&](const std::string& key, const std::string& name) {
    MOXGlobal::StartAds().CallAds(
        key, [&outcomes, name] { outcomes.push_back(name + " paid"); },
        [&outcomes, name] { outcomes.push_back(name + " failed"); });
    Frames(1);
  };
  Ask("no such key", "unknown");
  Ask("locked", "locked");
  Ask("video", "failing");
  Deliver("onAdFailed", "40", "7");
  Deliver("onAdFailed", "40", "7");
  Ask("video", "watched");
  Deliver("onAdComplete", "40", "7");
  Deliver("onAdFailed", "40", "7");
  EXPECT_THAT(outcomes, ElementsAre("unknown failed", "locked failed", "failing failed", "watched paid"));
}

TEST_F(Callbacks, TheCloseThatFollowsARewardedCompletionIsSwallowed) {
  Start(Settings(Channel::VIVO));
  int paid = 0;
  Request("video", [&] { ++paid; });
  Deliver("onAdComplete", "40", "7");
  Deliver("onAdClose", "60", "7");
  EXPECT_EQ(paid, 1);
  // The completion flag has to be down again after the swallowed close, so that it does not carry
  // over to a later report.
  EXPECT_FALSE(world->FindObjectOfType<MOXBridge>()->isComplete);
}

TEST_F(Callbacks, AReadyReportMarksTheVideoOfEveryKeyWithThatHandle) {
  Start(Settings(Channel::VIVO));
  EXPECT_FALSE(MOXGlobal::IsRewardAdAvaliable("video"));
  Deliver("onAdReady", "40", "7");
  EXPECT_TRUE(MOXGlobal::IsRewardAdAvaliable("video"));
  // A known key with another handle and an unknown key both answer false; asking for an unknown
  // key is allowed.
  EXPECT_FALSE(MOXGlobal::IsRewardAdAvaliable("nat"));
  EXPECT_FALSE(MOXGlobal::IsRewardAdAvaliable("no such key"));
}

TEST_F(Callbacks, APausingInterstitialHoldsGameTimeUntilItsCallbackHasRun) {
  Start(Settings(Channel::VIVO));
  // A scale other than 1 shows that the earlier value is restored and not simply reset to 1.
  world->time().timeScale = 0.5f;
  // Starts at a value the scale never takes here, so a callback that did not run cannot pass for
  // one that saw 0.
  float scaleDuringCallback = -1.0f;
  Request("nat", [&] { scaleDuringCallback = world->time().timeScale; });
  EXPECT_TRUE(log.Contains("mox:::game pause"));
  RunSeconds(3);
  EXPECT_EQ(world->time().timeScale, 0.0f);
  const double frozenAt = world->time().time;
  RunSeconds(1);
  EXPECT_EQ(world->time().time, frozenAt);

  Deliver("onAdClose", "30", "3");
  EXPECT_EQ(scaleDuringCallback, 0.0f);
  EXPECT_EQ(world->time().timeScale, 0.5f);
  EXPECT_TRUE(log.Contains("mox:::game resum : timeScale = 0.5"));
  RunSeconds(1);
  EXPECT_EQ(world->time().timeScale, 0.5f);
}

// The failure report uses up the callback and ends the pause, so the close that follows finds
// nothing left to call and the count stays at 1.
TEST_F(Callbacks, AFailedInterstitialCountsAsClosed) {
  Start(Settings(Channel::VIVO));
  int closed = 0;
  Request("nat", [&] { ++closed; });
  Deliver("onAdFailed", "30", "3");
  Deliver("onAdClose", "30", "3");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(Callbacks, AWaterfallInterstitialClosesOnNativeInterstitialCodesOnly) {
  Start(Settings(Channel::VIVO));
  // Code 30 closes the plain interstitial "nat" in the other tests but must leave a waterfall one
  // open, while 61 and 120 close it.
  for (const char* code : {"30", "61", "120"}) {
    int closed = 0;
    Request("fall", [&] { ++closed; });
    Deliver("onAdClose", code, "12");
    EXPECT_EQ(closed, std::string(code) == "30" ? 0 : 1) << code;
  }
}

TEST_F(Callbacks, ReportsForUnknownOrMalformedHandlesChangeNothing) {
  Start(Settings(Channel::VIVO));
  int calls = 0;
  Request("nat", [&] { ++calls; });
  Request("video", [&] { ++calls; });
  // 4 belongs to no asset, and the last value does not fit in 32 bits. A lenient parser would read
  // "3x" and " 3" as 3 and wrongly close "nat", so the whole text has to be a number.
  for (const char* param : {"4", "", "3x", " 3", "99999999999"}) {
    Deliver("onAdClose", "30", param);
    Deliver("onAdComplete", "40", param);
  }
  EXPECT_EQ(calls, 0);
  // The pause of "nat" is still on, because no valid close has arrived for it.
  EXPECT_EQ(world->time().timeScale, 0.0f);
}

TEST_F(Callbacks, ANativeBannerRequestNeverCallsItsCallback) {
  Start(Settings(Channel::VIVO));
  int calls = 0;
  Request("ban", [&] { ++calls; });
  Deliver("onAdClose", "60", "9");
  Deliver("onAdFailed", "60", "9");
  EXPECT_EQ(calls, 0);
}

struct FailureToastCase {
  const char* language;
  const char* toast;
};

class FailureToast : public Callbacks, public testing::WithParamInterface<FailureToastCase> {};

TEST_P(FailureToast, ARewardedFailureShowsTheToastInTheSystemLanguageAndPaysNothing) {
  // The language is set before Start, so it is already in place when the game comes up.
  systemLanguage = GetParam().language;
  Start(Settings(Channel::VIVO));
  int paid = 0;
  Request("video", [&] { ++paid; });
  Deliver("onAdFailed", "40", "7");
  EXPECT_EQ(paid, 0);
  EXPECT_THAT(ToastTexts(*world), ElementsAre(std::make_pair(std::string(GetParam().toast), 70)));
}

INSTANTIATE_TEST_SUITE_P(Languages, FailureToast,
                         testing::Values(FailureToastCase{"English", "Advertisement request failed"},
                                         FailureToastCase{"ChineseSimplified", "广告加载失败"}),
                         [](const auto& test) { return std::string(test.param.language); });

}  // namespace
}  // namespace tc
