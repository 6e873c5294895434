// Faults of the ad kit found in review, each shown by the case that went wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_kit_world.h"
#include "ads/mox_global.h"

namespace tc {
namespace {

using testing::ElementsAre;

class KitFaults : public testing_support::AdKitWorld {
 protected:
  // Two formats that both pause the game: handle 1 is closed by a report of type "30", handle 2 by
  // one of type "61".
  void PausingInterstitials() {
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initInterstitialAd", "adId": "1", "param": 1,
                             "showKey": "a", "isPause": true})");
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeInterstitialAd", "adId": "2", "param": 2,
                             "showKey": "b", "isPause": true})");
  }
  // Steps two frames after the request, so that the pause is in force when a test reads the time
  // scale.
  void Request(const std::string& key) {
    MOXGlobal::StartAds().CallAds(key);
    Frames(2);
  }
};

// Both advertisements hold the pause. Closing handle 1 leaves the scale at 0, closing handle 2
// brings it back to 1, and the resume line is written for that second close alone.
TEST_F(KitFaults, TheFirstOfTwoPausingAdvertisementsToCloseLeavesTheGamePausedUntilTheSecondCloses) {
  PausingInterstitials();
  Start(Settings(Channel::OPPO));
  Request("a");
  Request("b");
  ASSERT_EQ(world->time().timeScale, 0.0f);
  Report("onAdClose", "30", "1");
  Frames(2);
  EXPECT_EQ(world->time().timeScale, 0.0f) << "the second advertisement is still on screen";
  Report("onAdClose", "61", "2");
  Frames(2);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(log.Count("mox:::game resum : timeScale = 1"), 1);
}

TEST_F(KitFaults, APausingAdvertisementWithoutCloseReportReleasesGameTimeAfterTheLimit) {
  PausingInterstitials();
  MOXAdEditor settings = Settings(Channel::OPPO);
  settings.pauseLimitSeconds = 2.0f;
  Start(settings);
  Request("a");
  RunSeconds(1.5);
  ASSERT_EQ(world->time().timeScale, 0.0f);
  RunSeconds(1.0);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(log.Count("mox:::no close report for advertisement 1 within 2 s"), 1);
  // The late report still runs what was parked and changes nothing more.
  Report("onAdClose", "30", "1");
  Frames(2);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(log.Count("mox:::game resum"), 1);
}

TEST_F(KitFaults, TheKitsLineAboutAMissingCloseReportFollowsTheKitsLoggingSwitch) {
  PausingInterstitials();
  MOXAdEditor settings = Settings(Channel::OPPO);
  settings.pauseLimitSeconds = 2.0f;
  settings.isLog = false;
  Start(settings);
  Request("a");
  RunSeconds(2.5);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(log.Count("mox:::"), 0);
  EXPECT_EQ(log.Count("game time released: an advertisement held it for 2 s"), 1);
}

// Two shows of handle 1 are answered by one close report, so the pause has to be held per handle.
// Counting shows would leave one over and the game would stay at 0.
TEST_F(KitFaults, ASecondShowOfTheSameHandleLeavesNoPauseBehindItsOneCloseReport) {
  PausingInterstitials();
  Start(Settings(Channel::OPPO));
  Request("a");
  Request("a");
  ASSERT_EQ(world->time().timeScale, 0.0f);
  Report("onAdClose", "30", "1");
  Frames(2);
  EXPECT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(KitFaults, ATemplateNativeBannerIsClosedAsANativeBanner) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBannerTemplate", "adId": "1", "param": 5,
                           "showKey": "ban"})");
  MOXAdEditor settings = Settings(Channel::OPPO);
  settings.isRefresh = true;
  settings.setBannerIntervalTime = 1000;
  Start(settings);
  TakeCalls();
  // No frame is stepped between these calls and the check, so both must reach the native layer at
  // once. The template format shares the show and close methods of the plain native banner.
  MOXGlobal::StartAds().CallRefreshBanner("ban", true).CallRefreshBanner("ban", false);
  using engine::NativeCall;
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"showNativeBanner", {5}}, NativeCall{"closeNativeBanner", {5}}));
}

}  // namespace
}  // namespace tc
