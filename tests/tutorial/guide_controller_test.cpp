/*
 * Points a GuideController's mask at controls on a canvas and checks the hole that ends up in the
 * mask's material, together with which touches get past the mask. Each test builds its own
 * MaskScene, calls Guide, then steps the world in fixed frames, because shrinking and sliding
 * advance per frame while the call itself already writes a first state. Positions are compared in
 * canvas units with the origin at the canvas's centre, whereas taps are given in screen points.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mask_hole.h"
#include "platform/core/log.h"
#include "platform/ui/ui_scene.h"
#include "tutorial/circle_guide.h"
#include "tutorial/guide_controller.h"
#include "tutorial/rect_guide.h"

using tc::GuideType;
using tc::TranslateType;

namespace {

// At this step a time of 0.3 s is 7.5 frames, so its timer never lands on 1 exactly but jumps from
// 14/15 past it.
constexpr float kFrame = 0.04f;

// Two controls under a full-screen spotlight mask on a 1080 x 1920 canvas.
struct MaskScene : UiScene {
  // Members initialise in the order they are declared, so both materials have to stand above the
  // mask, whose building hands them to the controller.
  std::shared_ptr<engine::Material> rectMat = std::make_shared<engine::Material>("rect");
  std::shared_ptr<engine::Material> circleMat = std::make_shared<engine::Material>("circle");
  // 200 x 80: centre (-340, -720) in the canvas, half-size (100, 40).
  engine::RectTransform& wide = *AddButton("wide", {100, 200}, {200, 80}).rectTransform();
  // 60 x 80: centre (90, 80), half-size (30, 40), half-diagonal 50.
  engine::RectTransform& tall = *AddButton("tall", {600, 1000}, {60, 80}).rectTransform();
  engine::GameObject& mask = BuildMask(true, true);
  tc::GuideController& controller = *mask.GetComponent<tc::GuideController>();

  // The flags leave out the image or the materials, so that a test can create a mask with a part
  // missing.
  engine::GameObject& BuildMask(bool withImage, bool withMaterials) {
    // Spans the whole build: the materials and the two shape guides come after the controller is
    // added, yet a complete mask must report nothing missing and find both shapes.
    engine::Assembly assembly(world);
    engine::GameObject& object = AddRect("mask", {0, 0}, {1080, 1920});
    if (withImage) object.AddComponent<engine::Image>();
    auto& guide = object.AddComponent<tc::GuideController>();
    if (withMaterials) {
      guide.rectMat = rectMat;
      guide.circleMat = circleMat;
    }
    object.AddComponent<tc::RectGuide>();
    object.AddComponent<tc::CircleGuide>();
    return object;
  }

  const engine::Canvas& ui() const { return *canvas.GetComponent<engine::Canvas>(); }
  engine::Material* maskMaterial() const { return mask.GetComponent<engine::Image>()->material.get(); }
  MaskHole rectHole() const { return MaskHole::Of(*rectMat); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
};

// The default tolerance absorbs the float rounding of timers summed up frame by frame; larger
// values pass their own.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(GuideController, RectHoleStartsAtThreeTimesTheTargetAndShrinksOntoIt) {
  MaskScene scene;
  // The hole is to start at 3 times the target and shrink for 0.3 s; Direct puts the centre on the
  // target without a slide.
  scene.controller.Guide(scene.ui(), &scene.wide, GuideType::Rect, 3.0f, 0.3f, TranslateType::Direct, 1.0f);
  EXPECT_EQ(scene.maskMaterial(), scene.rectMat.get());
  // The call itself writes the target's size; the enlarged size comes with the first frame.
  ExpectNear(scene.rectHole().halfSize, {100, 40});
  ExpectNear(scene.rectHole().center, {-340, -720});
  // The timer runs 2/15, 4/15, ..., 14/15 and then passes 1: the last size written is 17/15 of the target's.
  for (int frame = 1; frame <= 12; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    scene.Frames(1);
    // Frame 1 gives 3 - 2 * 0.04 / 0.3 = 2.733, a half-size of about (273.3, 109.3). From frame 7
    // on the factor stays at 3 - 28/15 = 17/15, as no later frame writes a size.
    const float factor = 3.0f - 2.0f * static_cast<float>(std::min(frame, 7)) * kFrame / 0.3f;
    ExpectNear(scene.rectHole().halfSize, glm::vec2(100, 40) * factor);
  }
  // About (113.3, 45.3): the hole rests slightly larger than the control.
  ExpectNear(scene.rectHole().halfSize, glm::vec2(100, 40) * (17.0f / 15.0f));
  ExpectNear(scene.controller.Center(), {-340, -720});
}

TEST(GuideController, CircleHolePassesThroughTheTargetsCorners) {
  MaskScene scene;
  scene.controller.Guide(scene.ui(), &scene.tall, GuideType::Circle, TranslateType::Direct, 1.0f);
  EXPECT_EQ(scene.maskMaterial(), scene.circleMat.get());
  // The radius is the half-diagonal of the control, the root of 30 * 30 + 40 * 40, so the corners
  // lie on the circle.
  EXPECT_NEAR(scene.circleMat->GetFloat("_Slider"), 50.0f, 1e-4f);
  ExpectNear(scene.controller.Center(), {90, 80});
  // A circle guide writes to its own material only; the rectangle's has not even received a
  // centre.
  EXPECT_FALSE(scene.rectMat->HasProperty("_Center"));

  // With a start size the circle writes the enlarged radius at once, then shrinks.
  scene.controller.Guide(scene.ui(), &scene.tall, GuideType::Circle, 2.0f, 0.2f, TranslateType::Direct, 1.0f);
  EXPECT_NEAR(scene.circleMat->GetFloat("_Slider"), 100.0f, 1e-4f);
  scene.Frames(1);
  // One frame is a fifth of the 0.2 s, so the radius falls from 100 to 90 on its way to 50.
  EXPECT_NEAR(scene.circleMat->GetFloat("_Slider"), 100.0f - 50.0f * kFrame / 0.2f, 1e-3f);
}

struct ScreenCase {
  int width, height;
  glm::vec2 center;  // of the wide control, in canvas units
};

TEST(GuideController, HoleIsPlacedInTheCanvasUnitsOfAnyScreen) {
  // The scaler matches the width: 540 wide halves the pixels per unit, 1440 x 1920 leaves a
  // canvas 1080 x 1440 units high.
  const ScreenCase cases[] = {{1080, 1920, {-340, -720}}, {540, 960, {-340, -720}}, {1440, 1920, {-340, -480}}};
  // On 1440 x 1920 the scale is 1440 / 1080 = 4/3 and half the canvas height is 720 units. The
  // control's centre, 240 units from the edge, is then at 240 - 720 = -480, while x stays at 200 -
  // 540 = -340.
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    MaskScene scene;
    scene.world.device().screenWidth = c.width;
    scene.world.device().screenHeight = c.height;
    // A frame runs between the new screen size and the call, so that the hole is placed on a
    // canvas already scaled for that screen.
    scene.Frames(1);
    scene.controller.Guide(scene.ui(), &scene.wide, GuideType::Rect, TranslateType::Direct, 1.0f);
    ExpectNear(scene.rectHole().center, c.center);
    ExpectNear(scene.rectHole().halfSize, {100, 40});
    // The same centre worked out a second way, from the control's screen corners, guards the
    // hand-computed numbers in the cases.
    const TargetInCanvas expected = TargetInCanvas::Of(scene.wide, scene.ui());
    ExpectNear(scene.rectHole().center, expected.center);
    // The hole is where the control is on screen: a tap at the control's centre reaches it.
    scene.Tap(scene.wide.ScreenCenter());
    EXPECT_EQ(scene.clicks, std::vector<std::string>{"wide"});
  }
}

TEST(GuideController, SlowMoveSlidesFromThePreviousCentreAndArrivesAfterItsTime) {
  MaskScene scene;
  scene.controller.Guide(scene.ui(), &scene.wide, GuideType::Rect, TranslateType::Direct, 1.0f);
  // Slow takes the last argument as the duration of the slide.
  scene.controller.Guide(scene.ui(), &scene.tall, GuideType::Rect, TranslateType::Slow, 0.3f);
  // The size follows at once; the centre starts where the material had it.
  ExpectNear(scene.rectHole().halfSize, {30, 40});
  const glm::vec2 from{-340, -720}, to{90, 80};
  ExpectNear(scene.rectHole().center, from);
  for (int frame = 1; frame <= 10; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    scene.Frames(1);
    // Frame 1 has covered 2/15 of the way, to about (-282.7, -613.3). Frame 8 would be at 16/15
    // and is held at 1.
    const float progress = std::min(static_cast<float>(frame) * kFrame / 0.3f, 1.0f);
    ExpectNear(scene.rectHole().center, from + (to - from) * progress);
  }
  // Stricter than the tolerance used in the loop: the slide has to end on the target itself and
  // not a little short of it.
  EXPECT_FLOAT_EQ(scene.rectHole().center.x, to.x);
  EXPECT_FLOAT_EQ(scene.rectHole().center.y, to.y);
}

TEST(GuideController, CallWithoutAStartSizeLetsARunningShrinkGoOnTowardsTheNewTarget) {
  MaskScene scene;
  scene.controller.Guide(scene.ui(), &scene.wide, GuideType::Rect, 3.0f, 0.3f, TranslateType::Direct, 1.0f);
  scene.Frames(2);
  // This overload gives no start size, so it neither restarts nor stops the timer of the shrink
  // begun two frames earlier.
  scene.controller.Guide(scene.ui(), &scene.tall, GuideType::Rect, TranslateType::Direct, 1.0f);
  ExpectNear(scene.rectHole().halfSize, {30, 40});
  scene.Frames(1);
  // From the old start (300, 120) towards the new size (30, 40), three frames into 0.3 s.
  const float timer = 3.0f * kFrame / 0.3f;
  // The timer stands at 0.4, which gives (192, 88). The hole therefore jumps to the new size for
  // the call and is large again one frame later.
  ExpectNear(scene.rectHole().halfSize, {300.0f + (30.0f - 300.0f) * timer, 120.0f + (40.0f - 120.0f) * timer});
}

TEST(GuideController, WithoutATargetTheHoleOpensOverTheWholeScreenAndKeepsItsCentre) {
  MaskScene scene;
  scene.controller.Guide(scene.ui(), &scene.wide, GuideType::Rect, TranslateType::Direct, 1.0f);
  scene.controller.Guide(scene.ui(), nullptr, GuideType::Rect, TranslateType::Direct, 1.0f);
  // A null target opens the hole to a half-size of 2000 units each way, more than the 1080 x 1920
  // canvas needs from its centre.
  ExpectNear(scene.rectHole().halfSize, {2000, 2000});
  ExpectNear(scene.rectHole().center, {-340, -720});
  scene.controller.Guide(scene.ui(), nullptr, GuideType::Circle, TranslateType::Slow, 0.3f);
  // The circle encloses that same square, so its radius is the half-diagonal, about 2828.4.
  EXPECT_NEAR(scene.circleMat->GetFloat("_Slider"), 2000.0f * std::sqrt(2.0f), 1e-2f);
  scene.Frames(10);
  // Ten frames are 0.4 s, longer than the slide's 0.3 s, yet without a target no centre is written
  // at all.
  EXPECT_FALSE(scene.circleMat->HasProperty("_Center"));
  scene.Tap(scene.tall.ScreenCenter());
  EXPECT_EQ(scene.clicks, std::vector<std::string>{"tall"});
}

TEST(GuideController, UnknownShapeOnlyRecordsTheTargetAndType) {
  MaskScene scene;
  scene.controller.Guide(scene.ui(), &scene.wide, GuideType::Rect, TranslateType::Direct, 1.0f);
  // A value outside the handled shapes, to reach the path where neither shape guide is chosen.
  const auto unknown = static_cast<GuideType>(7);
  scene.controller.Guide(scene.ui(), &scene.tall, unknown, 3.0f, 0.3f, TranslateType::Direct, 1.0f);
  EXPECT_EQ(scene.controller.guideType, unknown);
  EXPECT_EQ(scene.controller.target.get(), &scene.tall);
  EXPECT_EQ(scene.maskMaterial(), scene.rectMat.get());
  // Had the call started a shrink, these frames would have enlarged the hole; the rectangle of the
  // first call has to stay untouched.
  scene.Frames(3);
  ExpectNear(scene.rectHole().halfSize, {100, 40});
  ExpectNear(scene.rectHole().center, {-340, -720});
}

// A tap in screen points and the control that must receive it.
struct TapCase {
  glm::vec2 point;
  const char* clicked;  // empty: the mask caught it
};

TEST(GuideController, TouchesPassOnlyInsideTheTargetsRectangle) {
  MaskScene scene;
  // No target yet: the mask lets every touch through.
  scene.Tap(scene.tall.ScreenCenter());
  EXPECT_EQ(scene.clicks, std::vector<std::string>{"tall"});

  scene.controller.Guide(scene.ui(), &scene.wide, GuideType::Rect, 3.0f, 0.3f, TranslateType::Direct, 1.0f);
  // The control covers x from 100 to 300 and y from 200 to 280. The low edges belong to it and the
  // right edge does not: x = 100 passes, x = 300 is caught. The point (630, 1040) is the middle of
  // the other control, which the mask now covers.
  const TapCase cases[] = {
      {{200, 240}, "wide"}, {{100, 200}, "wide"}, {{299.5f, 279.5f}, "wide"},
      {{300, 240}, ""},     {{99, 240}, ""},      {{630, 1040}, ""},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tap at " << c.point.x << ", " << c.point.y);
    scene.clicks.clear();
    scene.Tap(c.point);
    const std::vector<std::string> expected = *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
    EXPECT_EQ(scene.clicks, expected);
    // True means that the mask takes the touch itself, hence the opposite of a click reaching the
    // control.
    EXPECT_EQ(scene.controller.IsRaycastLocationValid(c.point, nullptr), !*c.clicked);
  }
}

struct MissingPartCase {
  bool withImage, withMaterials;
  const char* error;  // empty: none
};

TEST(GuideController, MissingImageOrMaterialsAreReportedWhenTheMaskIsCreated) {
  const MissingPartCase cases[] = {{false, true, "mask 初始化失败!"}, {true, false, "材质未赋值!"}, {true, true, ""}};
  for (const MissingPartCase& c : cases) {
    SCOPED_TRACE(c.error);
    MaskScene scene;
    // Capturing starts after the scene has built its own complete mask, so only lines from the
    // second mask are compared.
    engine::LogCapture log;
    engine::GameObject& other = scene.BuildMask(c.withImage, c.withMaterials);
    const auto* guide = other.GetComponent<tc::GuideController>();
    if (*c.error) {
      EXPECT_EQ(log.lines(), std::vector<std::string>{c.error});
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
    // Without its parts the mask finds no shapes.
    EXPECT_EQ(static_cast<bool>(guide->rectGuide), !*c.error);
    // A missing part stops the set-up before the shape guides are looked up, although both
    // components are on the object.
    EXPECT_EQ(static_cast<bool>(guide->circleGuide), !*c.error);
  }
}

}  // namespace
