/*
 * Checks the simulated ad layer against a clock stepped by hand. Init calls start loading, show
 * calls put up a placeholder, and timeouts, close calls or the player end it, each stage sending
 * reports that the fixture collects. A report carries the format's type code and the ad's param.
 * Waits end about a frame before or after the moment of interest, so rounding does not decide a
 * result. Tests with several cases drop the old binding and bind a fresh layer for each.
 */
#include "platform/native/simulated_native_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/native/native_binding.h"
#include "report_log.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kFrame = 0.1f;

class SimulatedLayer : public testing::Test {
 protected:
  SimulatedLayer() { world.CreateObject("SDKManager").AddComponent<nativetest::ReportLog>(reports); }

  // The new binding is constructed before the assignment destroys an old one, whose end would then
  // come after the new one's start. Callers that bind again therefore reset the binding first.
  void Bind(SimulatedAdSettings settings) {
    layer = std::make_shared<SimulatedNativeLayer>(std::move(settings));
    binding = std::make_unique<NativeBinding>(world, layer);
  }
  // The five delays all differ, so the moment a report arrives tells which of them has run out.
  static SimulatedAdSettings Quick() {
    SimulatedAdSettings settings;
    settings.loadSeconds = 0.5f;
    settings.videoSeconds = 2.0f;
    settings.interstitialSeconds = 1.0f;
    settings.bannerSeconds = 3.0f;
    settings.lateFailureSeconds = 1.5f;
    return settings;
  }
  void RunFor(float seconds) {
    // Rounded rather than cut off, since a quotient such as 0.6 / 0.1 may fall just short of 6 and
    // lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) world.Step(kFrame);
  }
  // The reports delivered since the last call.
  std::vector<std::string> Take() { return std::exchange(reports, {}); }
  // The param is the ad's identity: later show and close calls name the ad by it alone.
  void Init(const char* method, std::int32_t param) { layer->Call(method, {std::string("unit"), std::string(""), param, -1}); }

  World world;
  std::vector<std::string> reports;
  std::shared_ptr<SimulatedNativeLayer> layer;
  std::unique_ptr<NativeBinding> binding;
};

TEST_F(SimulatedLayer, RewardedVideoLoadsPlaysCompletesClosesAndLoadsAgainOnRealTime) {
  Bind(Quick());
  Init("initRewardVideo", 5);
  // Loading takes 0.5 seconds: nothing at 0.4, ready by 0.6.
  RunFor(0.4f);
  EXPECT_THAT(Take(), IsEmpty());
  RunFor(0.2f);
  EXPECT_THAT(Take(), ElementsAre("onAdReady 40 5"));

  // A frozen game clock does not stop the placeholder video.
  world.time().timeScale = 0.0f;
  layer->Call("showRewardVideo", {5});
  RunFor(0.1f);
  EXPECT_THAT(Take(), ElementsAre("onAdShow 40 5"));
  EXPECT_THAT(layer->placeholders(), ElementsAre(SimulatedNativeLayer::Placeholder{5, "showRewardVideo"}));
  // Brings the video to 1.9 of its 2.0 seconds; the next 0.2 carry it past the end, where
  // completion is reported before the close.
  RunFor(1.8f);
  EXPECT_THAT(Take(), IsEmpty());
  RunFor(0.2f);
  EXPECT_THAT(Take(), ElementsAre("onAdComplete 40 5", "onAdClose 40 5"));
  EXPECT_THAT(layer->placeholders(), IsEmpty());
  // A closed video loads again by itself, with no second init, and takes the same 0.5 seconds.
  RunFor(0.6f);
  EXPECT_THAT(Take(), ElementsAre("onAdReady 40 5"));
}

TEST_F(SimulatedLayer, AVideoClosedEarlyPaysNothing) {
  Bind(Quick());
  Init("initWaterFallRewardAd", 6);
  RunFor(0.6f);
  layer->Call("showWaterFallRewardAd", {6});
  RunFor(0.5f);
  layer->ClosePlaceholder(6);
  // Long enough for the 1.5 seconds the video still had to play, so a completion left running
  // would show up. Only the close and the next load are reported.
  RunFor(3.0f);
  EXPECT_THAT(Take(), ElementsAre("onAdReady 140 6", "onAdShow 140 6", "onAdClose 140 6", "onAdReady 140 6"));
}

// Someone watching: the video counts down, stays up at its end and pays before its close (or,
// with the RewardAfterClose preset, after it).
TEST_F(SimulatedLayer, AVideoThePlayerClosesCountsDownThenWaitsForTheClose) {
  struct Case {
    SimulatedFault fault;
    // What is reported when the countdown ends, and what only once the player closes the video.
    std::vector<std::string> atEnd, atClose;
  };
  const Case cases[] = {
      {SimulatedFault::None, {"onAdComplete 40 5"}, {"onAdClose 40 5"}},
      {SimulatedFault::RewardAfterClose, {}, {"onAdClose 40 5", "onAdComplete 40 5"}},
      {SimulatedFault::CloseTwice, {"onAdComplete 40 5"}, {"onAdClose 40 5", "onAdClose 40 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    binding.reset();
    SimulatedAdSettings settings = Quick();
    settings.fault = c.fault;
    settings.playerClosesVideos = true;
    Bind(settings);
    Init("initRewardVideo", 5);
    RunFor(0.6f);
    layer->Call("showRewardVideo", {5});
    RunFor(0.5f);
    EXPECT_THAT(Take(), ElementsAre("onAdReady 40 5", "onAdShow 40 5"));
    // Half a second of the two has played. The tolerance allows for the rounding in summed frame
    // times.
    EXPECT_NEAR(layer->secondsLeft(5), 1.5, 1e-6);
    RunFor(2.0f);
    EXPECT_EQ(Take(), c.atEnd);
    // By now 2.5 seconds have passed, and the time left is held at zero instead of going negative.
    // The placeholder is still up, which is what waiting for the player means.
    EXPECT_EQ(layer->secondsLeft(5), 0.0);
    EXPECT_THAT(layer->placeholders(), ElementsAre(SimulatedNativeLayer::Placeholder{5, "showRewardVideo"}));
    layer->ClosePlaceholder(5);
    RunFor(0.1f);
    EXPECT_EQ(Take(), c.atClose);
    EXPECT_THAT(layer->placeholders(), IsEmpty());
  }
}

// A refused show is answered with onAdFailed. Ad 8 was never initialised, so its code 60 can only
// come from the show method called.
TEST_F(SimulatedLayer, ShowingWhatIsNotLoadedOrNeverInitialisedFails) {
  Bind(Quick());
  Init("initRewardVideo", 5);
  layer->Call("showRewardVideo", {5});  // still loading
  layer->Call("showBanner", {8});       // never initialised
  Init("initBanner", 9);
  layer->Call("showNativeBanner", {9});  // initialised as another format
  // One frame is shorter than the loading time, so no onAdReady mixes with the failures.
  RunFor(0.1f);
  EXPECT_THAT(Take(), ElementsAre("onAdFailed 40 5", "onAdFailed 60 8", "onAdFailed 60 9"));
}

// The code is the type that the format's reports carry; different formats may share one, as the
// plain interstitial and the full video do with 30.
struct InterstitialCase {
  const char* init;
  const char* show;
  const char* code;
};

TEST_F(SimulatedLayer, InterstitialsCloseAfterTheirTimeoutOrWhenThePlayerClosesThem) {
  const InterstitialCase cases[] = {
      {"initInterstitialAd", "showInterstitialAd", "30"},
      {"initNativeInterstitialAd", "showNativeInterstitialAd", "61"},
      {"initWaterFallInterstitialAd", "showWaterFallInterstitialAd", "120"},
      {"initFullVideo", "showFullVideo", "30"},
  };
  for (const InterstitialCase& c : cases) {
    SCOPED_TRACE(c.show);
    binding.reset();
    Bind(Quick());
    Init(c.init, 3);
    Init(c.init, 4);
    // Unlike a rewarded video, these formats can be shown straight after init, and no onAdReady is
    // reported for them.
    layer->Call(c.show, {3});
    layer->Call(c.show, {4});
    RunFor(0.3f);
    layer->ClosePlaceholder(4);
    RunFor(0.1f);
    const std::string code = c.code;
    EXPECT_THAT(Take(), ElementsAre("onAdShow " + code + " 3", "onAdShow " + code + " 4", "onAdClose " + code + " 4"));
    // This makes 1.1 seconds since the show, past the timeout of 1.0. Ad 3 closes by itself, while
    // ad 4, closed by hand at 0.3, is not reported a second time.
    RunFor(0.7f);
    EXPECT_THAT(Take(), ElementsAre("onAdClose " + code + " 3"));
  }
}

struct BannerCase {
  const char* init;
  const char* show;
  const char* close;
  const char* code;
};

TEST_F(SimulatedLayer, BannersPatchesAndIconsCloseByTheKitsCallOrAfterTheirTimeout) {
  const BannerCase cases[] = {
      {"initBanner", "showBanner", "closeBanner", "60"},
      {"initNativeBanner", "showNativeBanner", "closeNativeBanner", "60"},
      {"initWaterFallBannerAd", "showWaterFallBannerAd", "closeWaterFallBannerAd", "60"},
      {"initNativePatch", "showNativePatch", "closeNativePatch", "80"},
      {"initWaterFallPatchAd", "showWaterFallPatchAd", "closeWaterFallPatchAd", "80"},
      {"initWaterFallFloatIconAd", "showWaterFallFloatIconAd", "closeWaterFallFloatIconAd", "80"},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.show);
    binding.reset();
    Bind(Quick());
    Init(c.init, 1);
    Init(c.init, 2);
    layer->Call(c.show, {1});
    layer->Call(c.show, {2});
    RunFor(1.0f);
    layer->Call(c.close, {1});
    layer->Call(c.close, {1});  // already closed: nothing more
    RunFor(0.1f);
    const std::string code = c.code;
    EXPECT_THAT(Take(), ElementsAre("onAdShow " + code + " 1", "onAdShow " + code + " 2", "onAdClose " + code + " 1"));
    // Showing again restarts the timeout.
    layer->Call(c.show, {2});
    // Ad 2 was first shown at 0 and again at 1.1 seconds. The old timeout would have closed it at
    // 3.0, but now, at 4.0, it is still up; the new one falls at 4.1, inside the next 0.2 seconds.
    RunFor(2.9f);
    EXPECT_THAT(Take(), ElementsAre("onAdShow " + code + " 2"));
    RunFor(0.2f);
    EXPECT_THAT(Take(), ElementsAre("onAdClose " + code + " 2"));
  }
}

TEST_F(SimulatedLayer, ABannerWithoutTimeoutStaysUntilClosed) {
  SimulatedAdSettings settings = Quick();
  settings.bannerSeconds = 0.0f;
  Bind(settings);
  Init("initBanner", 1);
  layer->Call("showBanner", {1});
  // Twenty times the 3 seconds that Quick() gives a banner; a timeout of zero means none, not an
  // immediate close.
  RunFor(60.0f);
  EXPECT_THAT(Take(), ElementsAre("onAdShow 60 1"));
  EXPECT_THAT(layer->placeholders(), ElementsAre(SimulatedNativeLayer::Placeholder{1, "showBanner", engine::PlaceholderLook::Banner}));
}

struct FaultCase {
  SimulatedFault fault;
  std::vector<std::string> reports;  // of init, a wait, one show and the video's end
};

TEST_F(SimulatedLayer, FaultPresetsReplayWhatAdNetworksDo) {
  // A late failure replaces the show report and is not followed by another load. Without a fill,
  // init and show together give a single onAdFailed. With NoClose the next load still starts
  // although no close was reported.
  const FaultCase cases[] = {
      {SimulatedFault::None, {"onAdReady 40 5", "onAdShow 40 5", "onAdComplete 40 5", "onAdClose 40 5", "onAdReady 40 5"}},
      {SimulatedFault::RewardAfterClose,
       {"onAdReady 40 5", "onAdShow 40 5", "onAdClose 40 5", "onAdComplete 40 5", "onAdReady 40 5"}},
      {SimulatedFault::CloseTwice,
       {"onAdReady 40 5", "onAdShow 40 5", "onAdComplete 40 5", "onAdClose 40 5", "onAdClose 40 5", "onAdReady 40 5"}},
      {SimulatedFault::NoClose, {"onAdReady 40 5", "onAdShow 40 5", "onAdComplete 40 5", "onAdReady 40 5"}},
      {SimulatedFault::NoFill, {"onAdFailed 40 5"}},
      {SimulatedFault::LateFailure, {"onAdReady 40 5", "onAdFailed 40 5"}},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    binding.reset();
    SimulatedAdSettings settings = Quick();
    settings.fault = c.fault;
    Bind(settings);
    Init("initRewardVideo", 5);
    RunFor(0.6f);
    layer->Call("showRewardVideo", {5});
    // Covers the 2 seconds of video and the 0.5 seconds of loading after it, which is why most
    // lists end with a second onAdReady.
    RunFor(3.0f);
    EXPECT_EQ(Take(), c.reports);
  }
}

TEST_F(SimulatedLayer, ALateFailureArrivesAfterItsDelay) {
  SimulatedAdSettings settings = Quick();
  settings.fault = SimulatedFault::LateFailure;
  Bind(settings);
  Init("initInterstitialAd", 2);
  layer->Call("showInterstitialAd", {2});
  // The failure is due 1.5 seconds after the show: still silent at 1.4, reported by 1.6. No
  // onAdShow comes before it.
  RunFor(1.4f);
  EXPECT_THAT(Take(), IsEmpty());
  RunFor(0.2f);
  EXPECT_THAT(Take(), ElementsAre("onAdFailed 30 2"));
}

TEST_F(SimulatedLayer, ListedCallsAndTheFailureRateFail) {
  SimulatedAdSettings settings = Quick();
  // An entry with a param fails that method for that ad only, so banner 13 still shows. An entry
  // without one is not tied to a param.
  settings.failingCalls = {"showBanner:12", "initNativeBanner"};
  Bind(settings);
  Init("initBanner", 12);
  Init("initBanner", 13);
  Init("initNativeBanner", 14);
  layer->Call("showBanner", {12});
  layer->Call("showBanner", {13});
  RunFor(0.1f);
  // Ad 14 comes first because its init already fails, ahead of both show calls.
  EXPECT_THAT(Take(), ElementsAre("onAdFailed 60 14", "onAdFailed 60 12", "onAdShow 60 13"));

  binding.reset();
  settings = Quick();
  // At a rate of 1 the failure is certain, so the result does not depend on chance. Init and show
  // still yield one report between them.
  settings.failureRate = 1.0f;
  Bind(settings);
  Init("initInterstitialAd", 2);
  layer->Call("showInterstitialAd", {2});
  RunFor(0.1f);
  EXPECT_THAT(Take(), ElementsAre("onAdFailed 30 2"));
}

TEST(SimulatedAdSettingsTest, FaultsByName) {
  EXPECT_EQ(SimulatedFaultFromName("CloseTwice"), SimulatedFault::CloseTwice);
  EXPECT_EQ(SimulatedFaultFromName("LateFailure"), SimulatedFault::LateFailure);
  // Names must match in case as well; an unknown one gives no value instead of falling back to
  // None.
  EXPECT_EQ(SimulatedFaultFromName("closetwice"), std::nullopt);
}

}  // namespace
}  // namespace engine
