/*
 * Builds the tutorial layer from its template above three buttons and checks, for each step, which
 * hint is active, where the spotlight hole lies and which button a tap reaches. A step gets
 * started in several ways: by the stored value at scene load, by a direct call through
 * GuidePanel::ins, by a raised TutorialRequests delegate or by the companion panel. TutorialScene
 * wires the buttons into the panel before the first frame, because the load-time step points the
 * hole at them. The static instance and delegates outlive a scene, so the tests also check that a
 * destroyed panel leaves both.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/core/stored_keys.h"
#include "flow/core/tutorial_requests.h"
#include "flow/core/utils.h"
#include "game/templates/tutorial_template.h"
#include "mask_hole.h"
#include "platform/core/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_scene.h"
#include "tutorial/guide_controller.h"
#include "tutorial/guide_panel.h"
#include "tutorial/guide_panel1.h"

using tc::GuidePanel;
using tc::GuideType;

namespace {

// The steps shrink for 0.3 s or 0.5 s, which are 7.5 and 12.5 frames, so neither timer stops
// exactly at 1.
constexpr float kFrame = 0.04f;

// The three controls the tutorial points at, and the tutorial layer above them, built from its
// template with the stored "Step" of the scene's start.
struct TutorialScene : UiScene {
  // The buttons are declared before the layer, so they already exist when the constructor builds
  // the layer over them.
  engine::Button& retry = AddButton("retry", {340, 500}, {400, 120});
  // Right under the hints, which must not take its touches.
  engine::Button& getCoin = AddButton("getCoin", {420, 1460}, {240, 100});
  engine::Button& pop = AddButton("pop", {700, 300}, {200, 160});
  engine::GameObject& layer;
  GuidePanel& panel;

  // The order of the members matters: instantiating the layer sets GuidePanel::ins, which the
  // panel reference then reads.
  explicit TutorialScene(int storedStep) : layer(BuildLayer(storedStep)), panel(*GuidePanel::ins) {
    // These links are normally set in the scene and not in the template. They have to be in place
    // before the first frame or any step call.
    panel.canvas = canvas.GetComponent<engine::Canvas>();
    panel.retryutton = retry.gameObject().ref();
    panel.coinButton = getCoin.gameObject().ref();
    panel.pop = &pop;
  }

  engine::GameObject& BuildLayer(int storedStep) {
    // Stored before the template is instantiated, so the panel finds the value whenever it reads
    // it.
    world.prefs().SetInt(tc::StoredKeys::kStep, storedStep);
    world.RegisterTemplate(tc::kTutorialTemplate, tc::BuildTutorialTemplate);
    return world.Instantiate(tc::kTutorialTemplate, {.parent = &canvas, .local = true});
  }

  tc::GuideController& controller() const { return *panel.guideController; }
  // Read from the image each time, because a step can swap the rectangle material for the circle
  // one.
  const engine::Material& holeMaterial() const { return *panel.gameObject().GetComponent<engine::Image>()->material; }
  MaskHole hole() const { return MaskHole::Of(holeMaterial()); }
  TargetInCanvas Spot(const engine::Button& control) const {
    return TargetInCanvas::Of(*control.rectTransform(), *canvas.GetComponent<engine::Canvas>());
  }
  // Besides answering, it fails the test if alpha, interactable and blocksRaycasts disagree. A
  // half-shown layer, say invisible but still catching touches, is reported even where the caller
  // only asks.
  bool LayerShown() const {
    const engine::CanvasGroup& group = *layer.GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group.alpha == 1.0f, group.interactable);
    EXPECT_EQ(group.interactable, group.blocksRaycasts);
    return group.alpha == 1.0f;
  }
  // The hints that are active, by index.
  std::vector<int> ShownHints() const {
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i)
      if (panel.steps[static_cast<size_t>(i)]->activeSelf()) shown.push_back(i);
    return shown;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // True only if the tap gave exactly one click, and that on the control itself.
  bool TapClicks(const engine::Button& control) {
    clicks.clear();
    Tap(control.rectTransform()->ScreenCenter());
    return clicks == std::vector<std::string>{control.gameObject().name()};
  }
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The multiple of the target's size that a shrink from 3 times writes at the frame: the timer has
// then run frame * kFrame / time, and a shrink writes only while the timer is below 1.
float ShrinkFactor(int frame, float time) {
  const float step = kFrame / time;
  // The last frame whose timer is still below 1. For 0.3 s, 1 / step is 7.5, so it is frame 7 and
  // the factor ends at 17/15. For 0.5 s it is 12.5, so frame 12 and 1.08. With a whole number n it
  // would be n - 1, since a timer at 1 writes nothing.
  const int lastFrame = static_cast<int>(std::ceil(1.0f / step)) - 1;
  return 3.0f - 2.0f * step * static_cast<float>(std::min(frame, lastFrame));
}

// What a stored step must look like once its animation is over; for a hidden layer only the first
// two fields count.
struct LoadCase {
  int storedStep;
  int hint;              // -1: the layer stays hidden
  const char* target;    // the control in the hole
  GuideType shape;
  float finalSize;       // multiple of the target's size once the shrink is over
};

TEST(GuidePanel, EachStoredStepShowsItsHintAndSpotlightAtSceneLoad) {
  // Stored step 0 shows nothing, as its hint waits for the first defeat, and from 4 on there is
  // nothing left to show. The final sizes come from the shrink times: 17/15 after 0.3 s, 1.08
  // after 0.5 s.
  const LoadCase cases[] = {
      {0, -1, "", GuideType::Rect, 0.0f},
      {1, 1, "getCoin", GuideType::Rect, 17.0f / 15.0f},
      {2, 2, "pop", GuideType::Rect, 1.08f},
      {3, 3, "pop", GuideType::Circle, 1.0f},
      {4, -1, "", GuideType::Rect, 0.0f},
      {5, -1, "", GuideType::Rect, 0.0f},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored step " << c.storedStep);
    TutorialScene scene(c.storedStep);
    // 15 frames are 0.6 s, past the longest shrink.
    scene.Frames(15);
    const bool shown = c.hint >= 0;
    EXPECT_EQ(scene.LayerShown(), shown);
    EXPECT_EQ(scene.ShownHints(), shown ? std::vector<int>{c.hint} : std::vector<int>{});
    // A hidden layer lets every touch through; a shown one only those over its target.
    EXPECT_EQ(scene.TapClicks(scene.retry), !shown);
    if (!shown) {
      EXPECT_FALSE(scene.controller().target);
      continue;
    }
    const engine::Button& target = c.target == std::string("pop") ? scene.pop : scene.getCoin;
    EXPECT_EQ(scene.controller().target.get(), target.rectTransform());
    EXPECT_EQ(scene.controller().guideType, c.shape);
    const TargetInCanvas spot = scene.Spot(target);
    ExpectNear(scene.hole().center, spot.center);
    if (c.shape == GuideType::Circle) {
      EXPECT_EQ(scene.holeMaterial().name(), "GuideCircleMask");
      // The circle runs through the target's corners: a half-size of (100, 80) gives a radius of
      // about 128.06.
      EXPECT_NEAR(scene.hole().radius, glm::length(spot.halfSize) * c.finalSize, 1e-2f);
    } else {
      EXPECT_EQ(scene.holeMaterial().name(), "GuideRectMask");
      ExpectNear(scene.hole().halfSize, spot.halfSize * c.finalSize);
    }
    EXPECT_TRUE(scene.TapClicks(target));
  }
}

TEST(GuidePanel, FirstDefeatSpotlightsRetryAndOnlyRetryTakesTouches) {
  TutorialScene scene(0);
  scene.Frames(1);
  // With step 0 stored the layer is hidden after loading and must not block the game.
  EXPECT_TRUE(scene.TapClicks(scene.getCoin));

  // What the game-over screen does for a new player.
  engine::LogCapture log;
  // The caller makes the hidden layer visible and touchable before it asks for the step.
  tc::Utils::EnableCG(*scene.panel.group);
  GuidePanel::ins->Step0();
  EXPECT_TRUE(log.Contains("Step0"));
  EXPECT_EQ(scene.ShownHints(), std::vector<int>{0});
  const TargetInCanvas spot = scene.Spot(scene.retry);
  ExpectNear(scene.hole().center, spot.center);
  // At the call the hole has the button's own size; the enlargement to nearly 3 times only comes
  // with the first frame.
  ExpectNear(scene.hole().halfSize, spot.halfSize);
  for (int frame = 1; frame <= 10; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    scene.Frames(1);
    ExpectNear(scene.hole().halfSize, spot.halfSize * ShrinkFactor(frame, 0.3f));
  }
  ExpectNear(scene.hole().halfSize, spot.halfSize * (17.0f / 15.0f));

  // The button spans x from 340 to 740 and y from 500 to 620. Its corner still belongs to it,
  // while x = 740 and x = 339 lie just outside.
  const glm::vec2 retryCorner(340, 500);
  const struct {
    glm::vec2 point;
    bool reachesRetry;
  } taps[] = {
      {scene.retry.rectTransform()->ScreenCenter(), true},
      {retryCorner, true},
      {retryCorner + glm::vec2(400, 60), false},
      {retryCorner - glm::vec2(1, 0), false},
      {scene.getCoin.rectTransform()->ScreenCenter(), false},
      {scene.pop.rectTransform()->ScreenCenter(), false},
  };
  for (const auto& tap : taps) {
    SCOPED_TRACE(testing::Message() << "tap at " << tap.point.x << ", " << tap.point.y);
    scene.clicks.clear();
    scene.Tap(tap.point);
    EXPECT_EQ(scene.clicks, tap.reachesRetry ? std::vector<std::string>{"retry"} : std::vector<std::string>{});
  }
}

TEST(GuidePanel, TakenCoinsSlideTheSpotlightToTheCrowdUpgradeWhileItShrinks) {
  TutorialScene scene(1);
  // Lets step 1 finish its own shrink first, so that only the sizes of step 2 are seen below.
  scene.Frames(15);
  const TargetInCanvas coin = scene.Spot(scene.getCoin), crowd = scene.Spot(scene.pop);

  // What the coin offer does once taken.
  GuidePanel::ins->Step2();
  EXPECT_EQ(scene.ShownHints(), std::vector<int>{2});
  // The call puts the crowd upgrade's own size; the enlarged size and the slide start with the next frame.
  ExpectNear(scene.hole().center, coin.center);
  ExpectNear(scene.hole().halfSize, crowd.halfSize);
  for (int frame = 1; frame <= 15; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    scene.Frames(1);
    // The slide takes 0.3 s and the shrink 0.5 s: at frame 8 the centre has arrived while the hole
    // is still 1.72 times the target.
    const float slide = std::min(static_cast<float>(frame) * kFrame / 0.3f, 1.0f);
    ExpectNear(scene.hole().center, coin.center + (crowd.center - coin.center) * slide);
    ExpectNear(scene.hole().halfSize, crowd.halfSize * ShrinkFactor(frame, 0.5f));
  }
  EXPECT_TRUE(scene.TapClicks(scene.pop));
  // The touch area moves with the target, so the button lit before is now blocked.
  EXPECT_FALSE(scene.TapClicks(scene.getCoin));
}

TEST(GuidePanel, EnoughCoinsPutTheSpotlightOnTheCrowdUpgradeAtItsSize) {
  TutorialScene scene(1);
  scene.Frames(15);
  GuidePanel::ins->Step22();
  EXPECT_EQ(scene.ShownHints(), std::vector<int>{2});
  const TargetInCanvas crowd = scene.Spot(scene.pop);
  // Frame 0 looks at the state straight after the call and the others at later frames: this step
  // neither slides nor shrinks.
  for (int frame = 0; frame <= 5; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    ExpectNear(scene.hole().center, crowd.center);
    ExpectNear(scene.hole().halfSize, crowd.halfSize);
    scene.Frames(1);
  }
}

// A step as a member function pointer, to run the same check on each of them.
struct EarlyCallCase {
  void (GuidePanel::*step)();
  const char* target;
  GuideType shape;
};

TEST(GuidePanel, StepsCanBeCalledBeforeThePanelsFirstFrame) {
  // The screens' start may run before the panel's and already point the spotlight.
  const EarlyCallCase cases[] = {
      {&GuidePanel::Step0, "retry", GuideType::Rect},  {&GuidePanel::Step1, "getCoin", GuideType::Rect},
      {&GuidePanel::Step2, "pop", GuideType::Rect},    {&GuidePanel::Step22, "pop", GuideType::Rect},
      {&GuidePanel::Step3, "pop", GuideType::Circle},
  };
  for (const EarlyCallCase& c : cases) {
    SCOPED_TRACE(c.target);
    // Step 0 is stored and no frame is run, so the target found below can only come from the call.
    TutorialScene scene(0);
    (scene.panel.*c.step)();
    EXPECT_EQ(scene.controller().target->gameObject().name(), c.target);
    EXPECT_EQ(scene.controller().guideType, c.shape);
  }
}

// Refers to the static delegate itself and not to a copy, so raising it reaches the panel of the
// current scene.
struct RequestCase {
  tc::TutorialRequests::StepDelegate& request;
  const char* target;
  GuideType shape;
};

TEST(GuidePanel, TheScreensRequestsReachThePanelAndNothingOnceItIsGone) {
  using tc::TutorialRequests;
  const RequestCase cases[] = {
      {TutorialRequests::step0Delegate, "retry", GuideType::Rect},
      {TutorialRequests::step1Delegate, "getCoin", GuideType::Rect},
      {TutorialRequests::step2Delegate, "pop", GuideType::Rect},
      {TutorialRequests::step22Delegate, "pop", GuideType::Rect},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.target);
    TutorialScene scene(0);
    // Raised before any frame: the panel has to be listening as soon as it is instantiated.
    c.request.Raise();
    EXPECT_EQ(scene.controller().target->gameObject().name(), c.target);
    EXPECT_EQ(scene.controller().guideType, c.shape);
  }

  TutorialScene scene(3);
  scene.Frames(1);
  TutorialRequests::endDelegate.Raise();
  // The end request switches the panel's object off but does not destroy it; that follows
  // separately below.
  EXPECT_FALSE(scene.panel.gameObject().activeSelf());
  scene.world.Destroy(scene.layer);
  scene.Frames(1);
  for (TutorialRequests::StepDelegate* request :
       {&TutorialRequests::step0Delegate, &TutorialRequests::step1Delegate, &TutorialRequests::step2Delegate,
        &TutorialRequests::step22Delegate, &TutorialRequests::endDelegate}) {
    // A listener left behind would be called on a destroyed panel by the next scene's requests, so
    // the lists must be empty and raising them must do nothing.
    EXPECT_EQ(request->size(), 0);
    request->Raise();
  }
}

TEST(GuidePanel, CompanionPanelStartsTheFirstStepOnlyForANewPlayer) {
  for (const int storedStep : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "stored step " << storedStep);
    TutorialScene scene(storedStep);
    scene.Frames(1);
    // The companion acts as soon as it is added, as no frame follows. For stored step 0 it starts
    // the retry hint; for 1 it has to leave the hint the panel chose at load.
    scene.world.CreateObject("companion").AddComponent<tc::GuidePanel1>();
    EXPECT_EQ(scene.ShownHints(), std::vector<int>{storedStep});
    EXPECT_EQ(scene.controller().target.get(), storedStep == 0 ? scene.retry.rectTransform() : scene.getCoin.rectTransform());
  }
}

TEST(GuidePanel, EndedTutorialLetsTouchesThroughAndTheRegisteredPanelGoesWithItsObject) {
  TutorialScene scene(3);
  scene.Frames(1);
  EXPECT_EQ(GuidePanel::ins.get(), &scene.panel);
  EXPECT_FALSE(scene.TapClicks(scene.getCoin));
  // What the last crowd upgrade of the tutorial does.
  GuidePanel::ins->gameObject().SetActive(false);
  // This button was blocked a moment ago; an inactive panel no longer catches touches.
  EXPECT_TRUE(scene.TapClicks(scene.getCoin));

  scene.world.Destroy(scene.layer);
  scene.Frames(1);
  // The static handle has to turn empty with its object, or a later scene would call into a
  // destroyed panel.
  EXPECT_FALSE(GuidePanel::ins);
}

}  // namespace
