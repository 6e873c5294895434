/*
 * Runs the ad kit's facade, MOXGlobal, in a test world and checks what comes out at the far end:
 * calls on the native layer, toasts, log lines and callbacks. The tests write assets and set hooks
 * first, because Start installs the kit and already runs the first frame. After that they call the
 * facade, step frames and compare. The last test builds a bare world without the kit, to pin down
 * what the facade does with nothing behind it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_kit_world.h"
#include "ads/mox_global.h"
#include "services/mox_tools.h"

namespace tc {
namespace {

using engine::NativeCall;
using testing::ElementsAre;
using testing::IsEmpty;

class Facade : public testing_support::AdKitWorld {
 protected:
  // The handles 1 and 2 (param) come back as the arguments of the native calls, which tells the
  // two advertisements apart in the expected lists.
  void AddBannerAndFloat() {
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initBanner", "adId": "b", "param": 1, "showKey": "ban"})");
    Asset(Channel::OPPO,
          R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "f", "param": 2, "showKey": "flo"})");
  }
  static MOXAdEditor RefreshingSettings() {
    MOXAdEditor settings = Settings(Channel::OPPO);
    settings.isRefresh = true;
    settings.setBannerIntervalTime = 1000;
    return settings;
  }
};

class Chaining : public Facade, public testing::WithParamInterface<bool> {};

TEST_P(Chaining, ChainedCallsActLikeSeparateOnes) {
  AddBannerAndFloat();
  Start(RefreshingSettings());
  // Drops the calls recorded during Start, so that the list below begins with the requests of this
  // test.
  TakeCalls();
  if (GetParam()) {
    MOXGlobal::StartAds().CallRefreshBanner("ban", true).CallAds("flo");
  } else {
    MOXGlobal::StartAds().CallRefreshBanner("ban", true);
    MOXGlobal::StartAds().CallAds("flo");
  }
  Frames(1);
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"showBanner", {1}}, NativeCall{"showNativeBanner", {2}}));
}

// Bool() runs the body with false (separate calls) and true (one chain); both must give the same
// native calls in the same order.
INSTANTIATE_TEST_SUITE_P(Styles, Chaining, testing::Bool());

// Reads the facade's channel when its object is created.
class ChannelReader : public engine::Component {
 public:
  explicit ChannelReader(Channel& seen) : seen(seen) {}

 protected:
  void Awake() override { seen = MOXGlobal::GetChannel(); }

 private:
  // Refers to a local of the test, which the component outlives; it is written in Awake, while
  // Start is still running.
  Channel& seen;
};

TEST_F(Facade, TheChannelIsKnownToTheFirstScenesObjects) {
  Channel seen = Channel::NONE;
  // Has to be set before Start, which registers the scene with this builder and loads it in its
  // first frame.
  sceneBuilder = [&](engine::World& w) { w.CreateObject("reader").AddComponent<ChannelReader>(seen); };
  Start(Settings(Channel::TOPON));
  EXPECT_EQ(seen, Channel::TOPON);
}

TEST_F(Facade, WithoutAdPlatformNoRewardedVideoIsReportedReady) {
  Asset(Channel::NONE, R"({"type": "AdData", "adType": "initRewardVideo", "adId": "r", "showKey": "video"})");
  Start(Settings(Channel::NONE));
  EXPECT_FALSE(MOXGlobal::IsRewardAdAvaliable("video"));
}

TEST_F(Facade, MoreGameJumpsWithThree) {
  Start(Settings(Channel::OPPO));
  TakeCalls();
  MOXGlobal::MoreGame();
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"jump", {3}}));
}

TEST_F(Facade, SchedulesRunOnTheServiceObjectUntilCancelled) {
  Start(Settings(Channel::OPPO));
  int fired = 0;
  MOXGlobal::Schedule(
      "tick", [&] { ++fired; }, 0.5f, 0.0f);
  RunSeconds(1.1);
  // With an interval of 0.5 s the task fires near 0.5 and 1.0 s; a run at time 0 would make it
  // three.
  EXPECT_EQ(fired, 2);
  MOXGlobal::CancelSchedule("tick");
  MOXGlobal::ScheduleOnce(
      "once", [&] { fired += 10; }, 0.0f, 0.0f);
  RunSeconds(2);
  // 2 + 10: the cancelled task adds nothing in two more seconds, and the other one runs a single
  // time.
  EXPECT_EQ(fired, 12);
}

TEST_F(Facade, ToastsShowThroughTheServiceObjectAtSize70) {
  Start(Settings(Channel::OPPO));
  MOXGlobal::ShowToast("奖励发放");
  MOXGlobal::ShowToast("again");
  EXPECT_THAT(ToastTexts(*world),
              ElementsAre(std::make_pair(std::string("奖励发放"), 70), std::make_pair(std::string("again"), 70)));
}

// Asks for a toast while the service object is being made, before the manager holds it.
class EarlyToast : public engine::Component {
 protected:
  void Awake() override { MOXGlobal::ShowToast("early"); }
};

TEST_F(Facade, AToastAskedForBeforeTheServiceObjectExistsIsShownOnceItDoes) {
  beforeInstall = [](engine::World& w) {
    w.RegisterTemplate("MOXTools", [](engine::GameObject& root) {
      root.AddComponent<MOXTools>();
      // Awake of this component runs while the MOXTools object is still being built, which is the
      // moment the test needs.
      root.AddComponent<EarlyToast>();
    });
    MOXToast::RegisterTemplate(w);
  };
  Start(Settings(Channel::OPPO));
  EXPECT_THAT(ToastTexts(*world), ElementsAre(std::make_pair(std::string("early"), 70)));
}

TEST(FacadeWithoutKit, ServiceCallsDoNothingAndAdCallsReportTheMissingKit) {
  engine::World world;
  engine::LogCapture log;
  bool called = false;
  MOXGlobal::Schedule(
      "k", [&] { called = true; }, 0.0f, 0.0f);
  MOXGlobal::CancelSchedule("k");
  EXPECT_THAT(log.lines(), IsEmpty());
  MOXGlobal::StartAds().CallAds("video", [&] { called = true; });
  EXPECT_FALSE(MOXGlobal::IsRewardAdAvaliable("video"));
  // Gives a callback that was wrongly kept the frames it would need to run.
  for (int i = 0; i < 3; ++i) world.Step(0.1f);
  EXPECT_FALSE(called);
  // One line from CallAds and one from IsRewardAdAvaliable; the schedule calls before them stay
  // silent.
  EXPECT_EQ(log.Count("the ad kit has not started"), 2);
}

}  // namespace
}  // namespace tc
