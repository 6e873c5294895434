#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_scene.h"

using engine::GameObject;

namespace {

// One scene, one lane (a band of the screen) per routing rule.
struct RoutingScene : UiScene {
  RoutingScene() {
    // Lane at y 100: a later sibling lies above an earlier one.
    AddButton("base", {100, 100}, {200, 100});
    AddButton("overlap", {200, 100}, {200, 100});
    // y 300: an image that is no raycast target lets touches through.
    AddButton("under", {100, 300}, {400, 100});
    AddImage("glass", {100, 300}, {400, 100}).raycastTarget = false;
    // y 500: a group that does not block raycasts hides its controls from touches, even
    // through an inner group that does.
    AddButton("below", {100, 500}, {400, 100});
    GameObject& passOuter = AddRect("passOuter", {0, 0}, {1080, 1920});
    passOuter.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    GameObject& passInner = AddRect("passInner", {0, 0}, {1080, 1920}, &passOuter);
    passInner.AddComponent<engine::CanvasGroup>();
    AddButton("ghost", {100, 500}, {400, 100}, &passInner);
    // y 700: controls that may not react still take the touch.
    AddButton("behind", {100, 700}, {800, 100});
    GameObject& locked = AddRect("locked", {0, 0}, {1080, 1920});
    locked.AddComponent<engine::CanvasGroup>().interactable = false;
    AddButton("lockedButton", {100, 700}, {300, 100}, &locked);
    AddButton("disabledButton", {500, 700}, {300, 100}).interactable = false;
    // y 900: a label on a button hands its touch to the button.
    engine::Button& framed = AddButton("framed", {100, 900}, {400, 100});
    AddRect("label", {10, 10}, {380, 80}, &framed.gameObject()).AddComponent<engine::Text>().text = "关卡";
    // y 1100: an inactive control is not there.
    AddButton("visible", {100, 1100}, {400, 100});
    AddButton("inactive", {100, 1100}, {400, 100}).gameObject().SetActive(false);
    // y 1300: a mask over the lane catches touches except inside its hole over x 100..300.
    AddButton("hole", {100, 1300}, {200, 100});
    AddButton("masked", {600, 1300}, {200, 100});
    AddImage("mask", {0, 1300}, {1080, 100}).touchFilter = [](glm::vec2 p) { return p.x < 100 || p.x >= 300; };
  }
};

struct TapCase {
  glm::vec2 point;
  const char* clicked;  // empty: nothing clicked
};

TEST(TouchRouter, TapsReachTheTopmostControlThatAcceptsThem) {
  const TapCase cases[] = {
      {{150, 150}, "base"},        {{250, 150}, "overlap"},     {{350, 150}, "overlap"}, {{50, 150}, ""},
      {{300, 350}, "under"},       {{300, 550}, "below"},       {{200, 750}, ""},        {{600, 750}, ""},
      {{850, 750}, "behind"},      {{250, 950}, "framed"},      {{250, 1150}, "visible"}, {{200, 1350}, "hole"},
      {{700, 1350}, ""},           {{1000, 1000}, ""},
  };
  RoutingScene scene;
  for (const TapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tap at " << c.point.x << ", " << c.point.y);
    scene.clicks.clear();
    scene.Tap(c.point);
    const std::vector<std::string> expected = *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
    EXPECT_EQ(scene.clicks, expected);
  }
}

TEST(TouchRouter, AClickNeedsPressAndReleaseOnTheSameControl) {
  RoutingScene scene;
  engine::Input& input = scene.world.input();
  auto frame = [&] { scene.world.Step(1.0f / 60.0f); };

  // Pressed on one control, released on another: neither is clicked.
  input.QueuePointerDown({150, 150});
  frame();
  input.QueuePointerUp({300, 350});
  frame();
  EXPECT_TRUE(scene.clicks.empty());

  // Dragged away while held and back before the release: a click, over several frames.
  input.QueuePointerDown({150, 150});
  frame();
  input.QueuePointerMove({800, 1000});
  frame();
  input.QueuePointerMove({160, 160});
  frame();
  input.QueuePointerUp({160, 160});
  frame();
  EXPECT_EQ(scene.clicks, std::vector<std::string>{"base"});

  // A release without a press on a control clicks nothing.
  input.QueuePointerDown({1000, 1000});
  frame();
  input.QueuePointerUp({150, 150});
  frame();
  EXPECT_EQ(scene.clicks.size(), 1u);
}

// Taps gathered by one slow frame each reach their own control, in order.
TEST(TouchRouter, EveryTapOfABurstInOneFrameClicksWhereItWas) {
  RoutingScene scene;
  engine::Input& input = scene.world.input();
  for (glm::vec2 point : {glm::vec2(150, 150), glm::vec2(300, 350), glm::vec2(150, 150), glm::vec2(250, 950)}) {
    input.QueuePointerDown(point);
    input.QueuePointerUp(point);
  }
  input.QueuePointerDown({150, 150});
  input.QueuePointerMove({300, 350});  // pressed on one, released on another: no click
  input.QueuePointerUp({300, 350});
  scene.world.Step(1.0f / 60.0f);
  EXPECT_EQ(scene.clicks, (std::vector<std::string>{"base", "under", "base", "framed"}));
}

TEST(TouchRouter, CanvasesWithAHigherSortingOrderTakeTouchesFirst) {
  UiScene scene;
  scene.canvas.GetComponent<engine::Canvas>()->sortingOrder = 1;
  scene.AddButton("front", {0, 0}, {100, 100});
  // Later in the hierarchy, but lower in order: drawn, and touched, below the first canvas.
  GameObject& lower = scene.world.CreateObject("lower");
  lower.AddComponent<engine::RectTransform>();
  lower.AddComponent<engine::Canvas>();
  scene.AddButton("back", {0, 0}, {500, 500}, &lower);
  scene.Tap({50, 50});
  scene.Tap({200, 200});
  EXPECT_EQ(scene.clicks, (std::vector<std::string>{"front", "back"}));
  EXPECT_EQ(engine::TouchRouter::ControlAt(scene.world, {50, 50})->gameObject().name(), "front");
  EXPECT_EQ(engine::TouchRouter::TopmostAt(scene.world, {900, 900}), nullptr);
}

}  // namespace
