/*
 * Drives the ad kit against a simulated native layer, from the request to the payout or the close.
 * The fixture registers the ad assets and fixes the timings before it calls Start. Each test then
 * makes a request and steps the clock, reading the outcome from the callback, the layer's
 * placeholder list and the world's game time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_kit_world.h"
#include "ads/mox_global.h"
#include "platform/native/simulated_native_layer.h"

namespace tc {
namespace {

// The kit on the simulated desktop ad layer: loads take 1 s, videos play 3 s, interstitials close
// themselves after 4 s.
class SimulatedLayer : public testing_support::AdKitWorld {
 protected:
  void SetUp() override {
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initRewardVideo", "adId": "r", "showKey": "video"})");
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initInterstitialAd", "adId": "i", "showKey": "nat",
                             "isPause": true})");
    engine::SimulatedAdSettings timings;
    timings.loadSeconds = 1.0f;
    timings.videoSeconds = 3.0f;
    timings.interstitialSeconds = 4.0f;
    layer = std::make_shared<engine::SimulatedNativeLayer>(timings);
    Start(Settings(Channel::OPPO), layer);
  }
  std::shared_ptr<engine::SimulatedNativeLayer> layer;
};

TEST_F(SimulatedLayer, ARewardedRequestPaysExactlyOnceAfterThePlaceholderVideoEnds) {
  RunSeconds(1.5);
  ASSERT_TRUE(MOXGlobal::IsRewardAdAvaliable("video"));
  int paid = 0;
  MOXGlobal::StartAds().CallAds("video", [&] { ++paid; });
  // 2.9 s stops just short of the 3 s video and the next 0.2 s reaches 3.1 s, so the payment must
  // fall between the two checks.
  RunSeconds(2.9);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(layer->placeholders().size(), 1u);
  RunSeconds(0.2);
  EXPECT_EQ(paid, 1);
  RunSeconds(5);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(layer->placeholders().empty());
}

TEST_F(SimulatedLayer, APausingInterstitialFreezesGameTimeUntilItsPlaceholderCloses) {
  bool closed = false;
  MOXGlobal::StartAds().CallAds("nat", [&] { closed = true; });
  RunSeconds(0.5);
  const double frozenAt = world->time().time;
  // 0.5 + 3.3 = 3.8 s is still inside the 4 s interstitial, and the later 0.5 s brings it to 4.3
  // s.
  RunSeconds(3.3);
  EXPECT_FALSE(closed);
  EXPECT_EQ(world->time().time, frozenAt);
  EXPECT_EQ(layer->placeholders().size(), 1u);
  RunSeconds(0.5);
  EXPECT_TRUE(closed);
  EXPECT_EQ(world->time().timeScale, 1.0f);
  RunSeconds(1);
  EXPECT_GT(world->time().time, frozenAt + 0.9);
}

}  // namespace
}  // namespace tc
