#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/core/game_flow.h"
#include "flow/screens_scene.h"
#include "platform/native/simulated_ad_presenter.h"

namespace tc {
namespace {

using engine::PlaceholderLook;
using engine::SimulatedAdPresenter;
using engine::SimulatedFault;

// The screens on the simulated layer with its placeholders shown, as the desktop front ends
// play: a rewarded video that loads in 1 s, plays 3 s and then waits for its close control.
class SimulatedAdsOnScreen : public testing_support::ScreensScene, public testing::WithParamInterface<SimulatedFault> {
 protected:
  void StartWatched() {
    storedInts = {{"Step", 4}};
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initRewardVideo", "adId": "r", "showKey": "video"})");
    engine::SimulatedAdSettings settings;
    settings.loadSeconds = 1.0f;
    settings.videoSeconds = 3.0f;
    settings.playerClosesVideos = true;
    settings.fault = GetParam();
    simulated = std::make_shared<engine::SimulatedNativeLayer>(settings);
    auto install = beforeInstall;
    beforeInstall = [this, install](engine::World& w) {
      SimulatedAdPresenter::Install(w, simulated);
      install(w);
    };
    Start(Settings(Channel::OPPO), simulated);
  }
  int Paid() const { return static_cast<int>(std::count(trace.begin(), trace.end(), "paid video")); }
};

TEST_P(SimulatedAdsOnScreen, ARewardedVideoIsWatchedClosedByItsControlAndPaysOnce) {
  StartWatched();
  RunSeconds(1.5);
  Tap(ControlNames::kDoubleAtt);
  RunSeconds(1.2);
  EXPECT_EQ(LabelOf(SimulatedAdPresenter::kCountdownName), "2 秒");
  EXPECT_EQ(world->Find(SimulatedAdPresenter::CloseControlName(PlaceholderLook::Video)), nullptr);
  RunSeconds(2.3);
  ASSERT_NE(world->Find(SimulatedAdPresenter::CloseControlName(PlaceholderLook::Video)), nullptr);
  // The video has ended; the reward comes now, or with RewardAfterClose only after the close.
  EXPECT_EQ(Paid(), GetParam() == SimulatedFault::RewardAfterClose ? 0 : 1);
  Tap(SimulatedAdPresenter::CloseControlName(PlaceholderLook::Video));
  RunSeconds(0.5);
  EXPECT_TRUE(simulated->placeholders().empty());
  EXPECT_EQ(Paid(), 1);
  EXPECT_EQ(GameFlow::att, 2);
  EXPECT_EQ(GameFlow::gameState, GameState::MENU);
}

std::string FaultName(const testing::TestParamInfo<SimulatedFault>& fault) {
  switch (fault.param) {
    case SimulatedFault::RewardAfterClose: return "RewardAfterClose";
    case SimulatedFault::CloseTwice: return "CloseTwice";
    default: return "None";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, SimulatedAdsOnScreen,
                         testing::Values(SimulatedFault::None, SimulatedFault::RewardAfterClose,
                                         SimulatedFault::CloseTwice),
                         FaultName);

}  // namespace
}  // namespace tc
