/*
 * Drives the on-screen placeholders of simulated ads by touch, above a game screen whose one
 * button fills the canvas. Calls to the layer start an ad, the presenter shows it in the world,
 * and taps go through the touch router to either the ad's close control or the game's button. The
 * tests then compare the reports sent, the placeholders left and the clicks the game received.
 * Nothing moves unless the world is stepped, so each call or tap is followed by frames.
 */
#include "platform/native/simulated_ad_presenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/native/native_binding.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_center.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_router.h"
#include "report_log.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kFrame = 0.05f;

// A game's screen (a canvas with the touch router and one full-screen button) under the
// placeholders of a simulated layer whose videos wait for the player's close.
class SimulatedAdPresenterTest : public testing::Test {
 protected:
  SimulatedAdPresenterTest() {
    world.CreateObject("SDKManager").AddComponent<nativetest::ReportLog>(reports);
    SimulatedAdSettings settings;
    settings.loadSeconds = 0.5f;
    settings.videoSeconds = 2.0f;
    // Zero means no timeout, so a banner here stays until its close control is tapped.
    settings.bannerSeconds = 0.0f;
    settings.playerClosesVideos = true;
    layer = std::make_shared<SimulatedNativeLayer>(settings);
    binding.emplace(world, layer);
    SimulatedAdPresenter::Install(world, layer);
    GameObject& screen = world.CreateObject("Game Screen");
    screen.AddComponent<Canvas>();
    screen.AddComponent<TouchRouter>();
    GameObject& play = world.CreateObject("gameButton", &screen);
    auto& area = play.AddComponent<RectTransform>();
    // Anchors at opposite corners with no size added stretch the button over the whole canvas. A
    // tap anywhere that no ad takes is thus counted in gameClicks.
    area.SetAnchorMin({0.0f, 0.0f});
    area.SetAnchorMax({1.0f, 1.0f});
    area.SetSizeDelta({0.0f, 0.0f});
    play.AddComponent<Image>();
    play.AddComponent<Button>().onClick.Subscribe([this] { ++gameClicks; });
  }
  ~SimulatedAdPresenterTest() override { binding.reset(); }

  void RunFor(float seconds) {
    // Rounds to whole frames: 0.6 / 0.05 may come out just below 12 in floating point, and cutting
    // it off would lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) world.Step(kFrame);
  }
  // Brings an ad on screen and forgets the reports up to then, so a test sees only what follows.
  // The param identifies the ad in both calls.
  void Show(const char* init, const char* show, std::int32_t param) {
    layer->Call(init, {std::string("unit"), std::string(""), param, -1});
    // Longer than the 0.5 seconds of loading, so a video is ready when it is shown.
    RunFor(0.6f);
    layer->Call(show, {param});
    RunFor(kFrame);
    reports.clear();
  }
  // A press and release at the point, through the touch router.
  void TapAt(glm::vec2 point) {
    // Press and release are queued together and take effect in the one frame run after them.
    world.input().QueuePointerDown(point);
    world.input().QueuePointerUp(point);
    RunFor(kFrame);
  }
  // Returns false, without running a frame, when the control is not on screen; tests use this to
  // check that a control is absent.
  bool Tap(const char* control) {
    const std::optional<glm::vec2> point = ControlScreenCenter(world, control);
    if (!point) return false;
    TapAt(*point);
    return true;
  }
  std::string Countdown() const {
    const GameObject* label = world.Find(SimulatedAdPresenter::kCountdownName);
    return label ? label->GetComponent<Text>()->text : "(none)";
  }
  // The screen rectangle (lower left, upper right) of the active object of that name.
  std::pair<glm::vec2, glm::vec2> ScreenRect(std::string_view name) const {
    // The object must exist, as the result of Find is used directly. Corners 0 and 2 are the lower
    // left and the upper right.
    const auto corners = world.Find(name)->GetComponent<RectTransform>()->GetWorldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
  }

  World world;
  std::vector<std::string> reports;
  std::shared_ptr<SimulatedNativeLayer> layer;
  std::optional<NativeBinding> binding;
  int gameClicks = 0;
};

TEST_F(SimulatedAdPresenterTest, AVideoFillsTheScreenCountsDownAndClosesOnlyByItsCloseControlAtTheEnd) {
  Show("initRewardVideo", "showRewardVideo", 5);
  const auto [low, high] = ScreenRect("Ad showRewardVideo 5");
  EXPECT_EQ(low, glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(high, glm::vec2(1080.0f, 1920.0f));
  // Show has already run one frame of the 2-second video, so 1.95 seconds are left and read as 2.
  // A second later 0.95 are left and read as 1.
  EXPECT_EQ(Countdown(), "2 秒");
  RunFor(1.0f);
  EXPECT_EQ(Countdown(), "1 秒");
  // While it plays there is no close control, and the game below takes no touch.
  EXPECT_FALSE(Tap(SimulatedAdPresenter::CloseControlName(PlaceholderLook::Video)));
  TapAt({540.0f, 960.0f});
  EXPECT_EQ(gameClicks, 0);

  // With the frame run by the tap above, this brings the video to 2.1 seconds, past its end. It
  // completes but stays up, because the player has to close it.
  RunFor(1.0f);
  EXPECT_EQ(Countdown(), "播放完毕");
  EXPECT_THAT(reports, ElementsAre("onAdComplete 40 5"));
  ASSERT_TRUE(Tap(SimulatedAdPresenter::CloseControlName(PlaceholderLook::Video)));
  // The tap is handled inside one step, and the report it causes may need the next one to be
  // delivered.
  RunFor(kFrame);
  EXPECT_THAT(reports, ElementsAre("onAdComplete 40 5", "onAdClose 40 5"));
  EXPECT_THAT(layer->placeholders(), IsEmpty());
  EXPECT_EQ(world.Find("Ad showRewardVideo 5"), nullptr);
  TapAt({540.0f, 960.0f});
  EXPECT_EQ(gameClicks, 1) << "the game takes touches again";
}

TEST_F(SimulatedAdPresenterTest, ABannerLiesAlongTheBottomEdgeAndLeavesTheGameAboveItTouchable) {
  Show("initBanner", "showBanner", 12);
  const auto [low, high] = ScreenRect("Ad showBanner 12");
  EXPECT_EQ(low, glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(high.x, 1080.0f);
  // The y axis runs up from the bottom edge, so on a screen 1920 high the middle at 960 is well
  // clear of the banner.
  EXPECT_LT(high.y, 250.0f);
  TapAt({540.0f, 960.0f});
  EXPECT_EQ(gameClicks, 1);
  ASSERT_TRUE(Tap(SimulatedAdPresenter::CloseControlName(PlaceholderLook::Banner)));
  RunFor(kFrame);
  EXPECT_THAT(reports, ElementsAre("onAdClose 60 12"));
}

TEST_F(SimulatedAdPresenterTest, InterstitialsPatchesAndIconsCloseByTheirCloseControls) {
  struct Case {
    const char *init, *show;
    PlaceholderLook look;
    const char* closeReport;
  };
  // The look selects the close control to tap. The first number in a report is the format's type
  // code, which a patch and an icon share.
  const Case cases[] = {
      {"initInterstitialAd", "showInterstitialAd", PlaceholderLook::Interstitial, "onAdClose 30 20"},
      {"initNativePatch", "showNativePatch", PlaceholderLook::Patch, "onAdClose 80 20"},
      {"initWaterFallFloatIconAd", "showWaterFallFloatIconAd", PlaceholderLook::Icon, "onAdClose 80 20"},
  };
  // All cases share one world and the same param, so each has to leave no placeholder behind for
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show);
    Show(c.init, c.show, 20);
    ASSERT_THAT(layer->placeholders(), ElementsAre(SimulatedNativeLayer::Placeholder{20, c.show, c.look}));
    ASSERT_TRUE(Tap(SimulatedAdPresenter::CloseControlName(c.look)));
    RunFor(kFrame);
    EXPECT_THAT(reports, ElementsAre(c.closeReport));
    EXPECT_THAT(layer->placeholders(), IsEmpty());
  }
  // The game's button lies under every close control tapped above, yet none of those taps reached
  // it.
  EXPECT_EQ(gameClicks, 0);
}

}  // namespace
}  // namespace engine
