/*
 * Places publisher buttons in a scene, taps them and checks the outcome, either a notice that
 * opens or the calls that reach the native side. The fixture starts the kit with two OPPO ads and
 * a scene builder that makes the canvas and a camera. UiButton and Tap then play the player's
 * part, Report plays the ad network's answer, and TakeCalls hands over the native calls gathered
 * so far. Frames are stepped in between so that queued touches and requests get handled.
 */
#include "services/mox_btn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_kit_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_router.h"
#include "services/mox_tools.h"

namespace tc {
namespace {

using engine::NativeCall;
using testing::ElementsAre;
using testing::IsEmpty;

// The kit on an OPPO build with a rewarded video "video" (handle 6) and a native banner "flo"
// (handle 3); the scene is a canvas with a touch router, where buttons go, and a camera looking
// down at the physics world.
class PublisherButtons : public testing_support::AdKitWorld {
 protected:
  PublisherButtons() {
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initRewardVideo", "adId": "1", "param": 6, "showKey": "video"})");
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "2", "param": 3, "showKey": "flo"})");
    // The builder is stored before Start is called. It also keeps a reference to the canvas, under
    // which UiButton later creates its buttons.
    sceneBuilder = [this](engine::World& w) {
      w.SetPhysics(&physics);
      engine::GameObject& canvasObject = w.CreateObject("canvas");
      canvasObject.AddComponent<engine::RectTransform>();
      canvasObject.AddComponent<engine::CanvasScaler>();
      canvasObject.AddComponent<engine::Canvas>();
      canvasObject.AddComponent<engine::TouchRouter>();
      canvas = canvasObject.ref();
      engine::GameObject& eye = w.CreateObject("Main Camera");
      eye.SetTag("MainCamera");
      eye.transform().SetPosition({0.0f, 20.0f, 0.0f});
      // A quarter turn about the x axis takes +z to -y, so from a height of 20 the camera faces
      // the origin, where the world button's box will stand.
      eye.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
      eye.AddComponent<engine::Camera>();
    };
    Start(Settings(Channel::OPPO));
    // Calls made during start-up are dropped here, so the tests compare just what their own taps
    // cause.
    TakeCalls();
  }
  // The world ends before the physics it uses (and its native binding before it).
  ~PublisherButtons() override {
    // Members of this class, the physics among them, are destroyed before those of the base class.
    // Left to the base, the world would outlive the physics it points to.
    binding.reset();
    world.reset();
  }

  // A UI button of the kind at the point (a 200-pixel square around it).
  MOXBtn& UiButton(BtnType type, glm::vec2 at, Channel forChannel = Channel::NONE, bool isActive = true,
                   std::string key = "", std::string callBack = "") {
    // The assembly lives until the function returns, so the button's kind, channel and keys are
    // filled in before it ends.
    engine::Assembly assembly(*world);
    engine::GameObject& object = world->CreateObject("button", canvas.get());
    auto& area = object.AddComponent<engine::RectTransform>();
    // Both anchors sit in the lower left corner, so the point is measured from there. Buttons at x
    // = 200 and x = 600 cover 100 to 300 and 500 to 700 and do not overlap.
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({0, 0});
    area.SetSizeDelta({200, 200});
    area.SetAnchoredPosition(at);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<MOXBtn>();
    button.btnType = type;
    button.channel = forChannel;
    button.isActive = isActive;
    button.key = std::move(key);
    button.callBack = std::move(callBack);
    return button;
  }
  void Tap(glm::vec2 point) {
    world->input().QueuePointerDown(point);
    world->input().QueuePointerUp(point);
    Frames(1);
  }
  bool Shown(const engine::ObjectRef& notice) const { return notice && notice->activeSelf(); }
  MOXTools& tools() { return *world->FindObjectOfType<MOXTools>(); }

  engine::PhysicsWorld physics;
  engine::ObjectRef canvas;
};

TEST_F(PublisherButtons, AgeAndPrivacyButtonsOpenTheirNoticesWhenTapped) {
  UiButton(BtnType::AGE, {200, 200});
  UiButton(BtnType::PRIVACY, {600, 200});
  Frames(1);
  Tap({200, 200});
  EXPECT_TRUE(Shown(tools().AgeAppropriateTipsObj));
  EXPECT_FALSE(Shown(tools().privacyPolicyObj));
  // A shown notice catches touches, so the first one is hidden before the second button is tapped.
  tools().AgeAppropriateTipsObj->SetActive(false);
  Tap({600, 200});
  EXPECT_TRUE(Shown(tools().privacyPolicyObj));
}

TEST_F(PublisherButtons, AButtonForAnotherChannelKeepsOnlyItsVisibility) {
  MOXBtn& hidden = UiButton(BtnType::PRIVACY, {200, 200}, Channel::VIVO, false);
  MOXBtn& shown = UiButton(BtnType::PRIVACY, {600, 200}, Channel::VIVO, true);
  Frames(1);
  // The build is for OPPO, so VIVO is a foreign channel: isActive decides whether the object stays
  // visible, and the visible one does nothing when tapped.
  EXPECT_FALSE(hidden.gameObject().activeSelf());
  EXPECT_EQ(hidden.gameObject().GetComponent<engine::Button>(), nullptr);
  EXPECT_TRUE(shown.gameObject().activeSelf());
  Tap({600, 200});
  EXPECT_FALSE(Shown(tools().privacyPolicyObj));
}

TEST_F(PublisherButtons, AnAdButtonRequestsItsKeyAndTheSecondKeyOnlyAfterSuccess) {
  UiButton(BtnType::AD_CLICK_EVENT, {200, 200}, Channel::NONE, true, "video", "flo");
  UiButton(BtnType::AD_CLICK_EVENT, {600, 200}, Channel::OPPO, true, "video");
  Frames(1);
  Tap({200, 200});
  Frames(1);
  // The 6 is the param of the "video" asset. The request for "flo" must not be in the list yet,
  // since the video has not been reported complete.
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"showRewardVideo", {6}}));
  Report("onAdComplete", "40", "6");
  Frames(2);
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"showNativeBanner", {3}}));

  // This button has no second key, so two taps ask for the video twice and its completion is
  // followed by no further request.
  for (int press = 0; press < 2; ++press) Tap({600, 200});
  Frames(1);
  Report("onAdComplete", "40", "6");
  Frames(2);
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"showRewardVideo", {6}}, NativeCall{"showRewardVideo", {6}}));
}

TEST_F(PublisherButtons, TheSecondRequestStillFollowsWhenTheButtonIsGoneByThen) {
  MOXBtn& button = UiButton(BtnType::AD_CLICK_EVENT, {200, 200}, Channel::NONE, true, "video", "flo");
  Frames(1);
  Tap({200, 200});
  // The button goes away between the tap and the report, so the follow-up request cannot rely on
  // the button still existing. No calls are taken in between, which is why the list below holds
  // both requests.
  world->Destroy(button.gameObject());
  Frames(1);
  Report("onAdComplete", "40", "6");
  Frames(2);
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"showRewardVideo", {6}}, NativeCall{"showNativeBanner", {3}}));
}

TEST_F(PublisherButtons, AnAccompanyingButtonRequestsItsAdEachTimeItIsEnabled) {
  MOXBtn& button = UiButton(BtnType::ACCOMPANYING, {200, 200}, Channel::NONE, true, "flo");
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
  }
  Frames(1);
  Tap({200, 200});
  Frames(1);
  // One request comes from the first enabling and three from the off-and-on rounds, 1 + 3 = 4; the
  // tap adds none.
  EXPECT_EQ(TakeMethods(), std::vector<std::string>(4, "showNativeBanner"));
}

TEST_F(PublisherButtons, MoreGamesOpensTheNativePage) {
  UiButton(BtnType::MORE_GAME, {200, 200});
  Frames(1);
  Tap({200, 200});
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"jump", {3}}));
}

TEST_F(PublisherButtons, AWorldButtonReactsToTapsOnItsShapeWhateverItsChannel) {
  engine::GameObject& box = world->CreateObject("more games box");
  box.AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.0f, 2.0f});
  {
    engine::Assembly assembly(*world);
    auto& button = box.AddComponent<MOXBtn>();
    button.btnType = BtnType::MORE_GAME;
    button.useType = UseType::COLLISION;
    // A UI button for VIVO would be inert on this OPPO build; a collision button is expected to
    // work all the same.
    button.channel = Channel::VIVO;
  }
  Frames(1);
  const glm::vec2 centre = glm::vec2(engine::Camera::Main(*world)->WorldToScreenPoint({0.0f, 0.0f, 0.0f}));
  // The first tap lands 400 pixels beside the box and must do nothing, which shows that it is the
  // shape that reacts and not a tap anywhere on the screen.
  Tap(centre + glm::vec2(400.0f, 0.0f));
  EXPECT_THAT(TakeCalls(), IsEmpty());
  Tap(centre);
  EXPECT_THAT(TakeCalls(), ElementsAre(NativeCall{"jump", {3}}));
}

}  // namespace
}  // namespace tc
