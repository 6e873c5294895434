/*
 * Drives a slider from code and from touches, and watches its value, its fill rectangle and its
 * change events. The fixture sets up a range of 0..10 over a bar 400 pixels wide from x 100, so
 * one unit is 40 pixels. Touches are queued on the input and take effect in the next step of the
 * world.
 */
#include <gtest/gtest.h>

#include "platform/ui/slider.h"
#include "ui_scene.h"

namespace {

// The members are initialised in declaration order: the base scene first, then the slider, then
// the fill as its child. Subscribing after SetRange keeps the setup out of changes.
struct SliderScene : UiScene {
  engine::Slider& slider;
  engine::RectTransform& fill;
  std::vector<float> changes;

  SliderScene()
      : slider(AddImage("slider", {100, 100}, {400, 50}).gameObject().AddComponent<engine::Slider>()),
        fill(*AddRect("fill", {0, 0}, {0, 0}, &slider.gameObject()).GetComponent<engine::RectTransform>()) {
    fill.SetPivot({0.5f, 0.5f});
    fill.SetAnchoredPosition({0, 0});
    slider.fillRect = &fill;
    slider.SetRange(0, 10);
    slider.onValueChanged.Subscribe([this](float value) { changes.push_back(value); });
  }
};

TEST(Slider, ValuesAreClampedRoundedAndShownByTheFill) {
  struct Case {
    bool wholeNumbers;
    float set, value, fillRight;
  };
  // The fill's right edge is 100 + 40 * value: 2.4 rounds to 2 and gives 180, 2.6 rounds to 3 and
  // gives 220.
  const Case cases[] = {
      {false, 2.5f, 2.5f, 200}, {false, -1, 0, 100}, {false, 11, 10, 500}, {true, 2.4f, 2, 180}, {true, 2.6f, 3, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set);
    SliderScene scene;
    scene.slider.wholeNumbers = c.wholeNumbers;
    scene.slider.SetValue(5);
    scene.slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(scene.slider.value(), c.value);
    EXPECT_NEAR(scene.fill.GetWorldCorners()[2].x, c.fillRight, 1e-3f);
    EXPECT_NEAR(scene.fill.GetWorldCorners()[0].x, 100, 1e-3f);
  }
}

TEST(Slider, RaisesChangesOnlyAndNarrowingTheRangeClamps) {
  SliderScene scene;
  scene.slider.SetValue(4);
  scene.slider.SetValue(4);
  // The second 4 raises no event, but the narrower range pulls 4 down to 2, and that does.
  scene.slider.SetRange(0, 2);
  EXPECT_EQ(scene.changes, (std::vector<float>{4, 2}));
  EXPECT_FLOAT_EQ(scene.slider.normalizedValue(), 1.0f);
  scene.slider.SetRange(3, 3);
  // An empty range has no width to divide by; the result is defined as 0.
  EXPECT_FLOAT_EQ(scene.slider.normalizedValue(), 0.0f);
}

TEST(Slider, DraggingSetsTheValueWhileInteractable) {
  SliderScene scene;
  engine::Input& input = scene.world.input();
  input.QueuePointerDown({200, 120});
  scene.world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(scene.slider.value(), 2.5f);
  // Past the end while held: clamped to the maximum.
  input.QueuePointerMove({900, 500});
  scene.world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(scene.slider.value(), 10.0f);
  input.QueuePointerUp({900, 500});
  scene.world.Step(1.0f / 60.0f);

  scene.slider.interactable = false;
  // This press would set 5 if the slider reacted.
  input.QueuePointerDown({300, 120});
  scene.world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(scene.slider.value(), 10.0f);
}

}  // namespace
