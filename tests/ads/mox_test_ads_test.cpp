/*
 * Exercises MOXTestAds, the component that shows in-game placeholder panels for ads.
 * PlaceholderSet builds the hidden panels in a world and hands back the component, and the tests
 * then call its show and close methods and look at which objects are active and which picture they
 * carry. Scene loads check that one set stays alive. The last test runs the ad manager as well, to
 * check that closing a placeholder interstitial answers the request that paused the game.
 */
#include "ads/mox_test_ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "ad_kit_world.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/native/null_native_layer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tc {
namespace {

using testing::ElementsAre;

// One picture more than the reroll test expects to see: "ad4" is in the list so that a draw over
// the whole list would be noticed.
const std::vector<std::string> kPictures{"ad0", "ad1", "ad2", "ad3", "ad4"};

// The panel is handed back inactive, so a test that later finds it active knows that a show call
// did it.
engine::GameObject& PicturePanel(engine::World& world, const char* name, engine::GameObject& parent) {
  engine::GameObject& panel = world.CreateObject(name, &parent);
  panel.AddComponent<engine::RectTransform>();
  panel.AddComponent<engine::Image>();
  panel.SetActive(false);
  return panel;
}

// The placeholder set as an editor would lay it out: four hidden panels, the interstitial's
// picture on its child "Panel".
MOXTestAds& PlaceholderSet(engine::World& world) {
  engine::GameObject& root = world.CreateObject("MOXTestAds");
  MOXTestAds& ads = root.AddComponent<MOXTestAds>();
  ads.nativeBanner = PicturePanel(world, "Banner", root).ref();
  engine::GameObject& interstitial = world.CreateObject("Interstitial", &root);
  interstitial.SetActive(false);
  // PicturePanel hides what it builds, so the child is switched on again. Its parent is still off,
  // and activating the parent alone is then enough to reveal the picture.
  PicturePanel(world, "Panel", interstitial).SetActive(true);
  ads.nativeInterstitial = interstitial.ref();
  ads.nativePatch = PicturePanel(world, "Patch", root).ref();
  ads.fullVideo = PicturePanel(world, "Video", root).ref();
  ads.ads = kPictures;
  return ads;
}

// The object must carry an Image, because the component pointer is dereferenced unchecked.
std::string PictureOf(const engine::GameObject& object) { return object.GetComponent<engine::Image>()->sprite; }

TEST(MOXTestAdsTest, TheBannerMovesToTheBottomCentreOnlyOnALandscapeScreen) {
  struct ScreenCase {
    int width, height;
    glm::vec2 anchor, size;
  };
  const ScreenCase cases[] = {
      {1920, 1080, {0.5f, 0.0f}, {1000.0f, 150.0f}},
      {1080, 1920, {0.5f, 0.5f}, {100.0f, 100.0f}},  // the editor's layout stays
  };
  // Each case gets its own world with the screen size set before the banner is shown, so the
  // landscape move cannot leak into the portrait case.
  for (const ScreenCase& c : cases) {
    engine::World world;
    world.device().screenWidth = c.width;
    world.device().screenHeight = c.height;
    MOXTestAds& ads = PlaceholderSet(world);
    ads.ShowNativeBanner();
    engine::GameObject& banner = *ads.nativeBanner.get();
    const auto& rect = *banner.GetComponent<engine::RectTransform>();
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_EQ(rect.anchorMin(), c.anchor);
    EXPECT_EQ(rect.anchorMax(), c.anchor);
    EXPECT_EQ(rect.sizeDelta(), c.size);
  }
}

TEST(MOXTestAdsTest, EveryShowRerollsAPictureAmongTheFirstFour) {
  engine::World world;
  MOXTestAds& ads = PlaceholderSet(world);
  using Show = std::function<void()>;
  // Pairs each show call with the object whose sprite it changes. For the interstitial that is
  // child 0, not the panel that gets activated.
  const std::pair<Show, engine::GameObject*> panels[] = {
      {[&] { ads.ShowNativeBanner(); }, ads.nativeBanner.get()},
      {[&] { ads.ShowNativeInterstitial(1); }, &ads.nativeInterstitial->transform().GetChild(0).gameObject()},
      {[&] { ads.ShowNativePatch(); }, ads.nativePatch.get()},
      {[&] { ads.ShowFullVideo(); }, ads.fullVideo.get()},
  };
  for (const auto& [show, pictureHolder] : panels) {
    SCOPED_TRACE(pictureHolder->name());
    std::set<std::string> seen;
    // If the four pictures are equally likely, one given picture stays unseen through 40 draws
    // with a chance of 0.75^40, about 1 in 100,000, so the exact set comparison is stable.
    for (int i = 0; i < 40; ++i) {
      show();
      seen.insert(PictureOf(*pictureHolder));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"ad0", "ad1", "ad2", "ad3"}));
  }
  EXPECT_TRUE(ads.nativeInterstitial->activeSelf());
}

TEST(MOXTestAdsTest, ClosingHidesThePanelsAndTheBannerSwitchMessageClosesTheBanner) {
  engine::World world;
  MOXTestAds& ads = PlaceholderSet(world);
  ads.ShowNativeBanner();
  ads.ShowNativePatch();
  // The message reaches the method by its name, so renaming CloseNativeBanner has to keep this
  // text in step.
  world.SendMessage(ads.gameObject(), "CloseNativeBanner");
  ads.CloseNativePatch();
  EXPECT_FALSE(ads.nativeBanner->activeSelf());
  EXPECT_FALSE(ads.nativePatch->activeSelf());

  // Capturing starts after the panel calls, so the exact comparison covers what PlayVideo logs and
  // nothing earlier.
  engine::LogCapture log;
  ads.PlayVideo();
  EXPECT_THAT(log.lines(), ElementsAre("播放"));
}

TEST(MOXTestAdsTest, OneSetSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
  engine::World world;
  // The scene holds two copies; they start in the same frame and must not remove each other.
  world.RegisterScene(0, "Game", [](engine::World& w) {
    PlaceholderSet(w);
    PlaceholderSet(w);
  });
  world.LoadScene(0);
  world.Step(0.1f);
  world.Step(0.1f);
  ASSERT_EQ(world.FindObjectsOfType<MOXTestAds>().size(), 1u);
  // The reference is kept across the second load. It tests true only while this same component is
  // alive, which tells a surviving set from a fresh one that replaced it.
  const engine::Ref<MOXTestAds> survivor = world.FindObjectOfType<MOXTestAds>();

  world.LoadScene(0);
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(world.FindObjectsOfType<MOXTestAds>().size(), 1u);
  EXPECT_TRUE(survivor);
  EXPECT_TRUE(survivor->nativeBanner);  // its panels came along
}

class MOXTestAdsWithKit : public testing_support::AdKitWorld {};

TEST_F(MOXTestAdsWithKit, ClosingThePlaceholderInterstitialReleasesItsPausingRequest) {
  Asset(Channel::OPPO, R"({"type": "AdData", "adType": "initNativeInterstitialAd", "adId": "n1", "showKey": "nat",
                           "param": 42, "isPause": true})");
  Start(Settings(Channel::OPPO), std::make_shared<engine::NullNativeLayer>());
  MOXTestAds& ads = PlaceholderSet(*world);
  // The scale is recorded inside the callback to pin the order: the callback still sees 0, and the
  // game resumes at 1 afterwards.
  std::vector<float> timeScaleAtCallback;
  manager().ShowAD("nat", [&] { timeScaleAtCallback.push_back(world->time().timeScale); }, {});
  Frames(3);
  ASSERT_EQ(world->time().timeScale, 0.0f);

  // 42 is the param of the asset above. It ties the placeholder to the request made under "nat".
  ads.ShowNativeInterstitial(42);
  ads.CloseNativeInterstitial();
  EXPECT_FALSE(ads.nativeInterstitial->activeSelf());
  EXPECT_THAT(timeScaleAtCallback, ElementsAre(0.0f));
  EXPECT_EQ(world->time().timeScale, 1.0f);
}

}  // namespace
}  // namespace tc
