/*
 * Checks how a canvas maps its reference layout to screen pixels and in which order canvases are
 * drawn. The scaling test builds a world per screen size and compares scale factor, corners and
 * size in layout units. The resize test changes the device under a finished layout and steps the
 * world once before reading positions. The order test works on bare canvases, without a scaler or
 * rectangles.
 */
#include <gtest/gtest.h>

#include "ui_scene.h"

namespace {

using Mode = engine::CanvasScaler::ScreenMatchMode;

struct ScreenCase {
  int width, height;
  float match;
  float scale;  // expected canvas scale factor
  Mode mode = Mode::MatchWidthOrHeight;
};

TEST(Canvas, ScalerFitsTheReferenceLayoutToTheScreen) {
  // With match 0 the width ratio to 1080 decides, with match 1 the height ratio to 1920: 1440 x
  // 1920 gives 4/3 or 1. Between them the blend is geometric: 2160 x 960 at 0.5 has ratios 2 and
  // 0.5 and must give 1, where a plain average would give 1.25.
  const ScreenCase cases[] = {
      {1080, 1920, 0.0f, 1.0f},      {540, 960, 0.0f, 0.5f},  {1440, 1920, 0.0f, 4.0f / 3.0f},
      {1440, 1920, 1.0f, 1.0f},      {2160, 960, 0.5f, 1.0f}, {720, 1280, 1.0f, 2.0f / 3.0f},
      // Letterboxed: the reference area fits whole, whichever side is the shorter one.
      {1280, 1024, 0.0f, 1024.0f / 1920.0f, Mode::Expand}, {540, 1400, 0.0f, 0.5f, Mode::Expand},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    engine::World::Settings settings;
    settings.device.screenWidth = c.width;
    settings.device.screenHeight = c.height;
    engine::World world(settings);
    engine::GameObject& root = world.CreateObject("canvas");
    root.AddComponent<engine::RectTransform>();
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.matchWidthOrHeight = c.match;
    scaler.screenMatchMode = c.mode;
    auto& canvas = root.AddComponent<engine::Canvas>();
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    const auto corners = canvas.rectTransform().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-3f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-3f);
    // The rectangle is measured in layout units, so it is the screen width divided by the scale:
    // 1440 pixels at 4/3 are 1080 units.
    EXPECT_NEAR(canvas.rectTransform().rect().size.x, c.width / c.scale, 1e-2f);
  }
}

TEST(Canvas, LayoutFollowsAScreenThatChangesSize) {
  UiScene scene;
  auto& bar = scene.world.CreateObject("bar", &scene.canvas).AddComponent<engine::RectTransform>();
  bar.SetAnchorMin({0, 1});
  bar.SetAnchorMax({1, 1});
  bar.SetPivot({0.5f, 1});
  // The anchors already span the full width, so a width delta of 0 means exactly as wide as the
  // canvas.
  bar.SetSizeDelta({0, 100});
  bar.SetAnchoredPosition({0, 0});
  engine::GameObject& button = scene.AddRect("button", {40, 20}, {200, 60}, &bar.gameObject());

  scene.world.device().screenWidth = 540;
  scene.world.device().screenHeight = 960;
  scene.world.Step(1.0f / 60.0f);
  // Half the pixels for every reference unit: the bar still spans the top, the button keeps its place in it.
  const auto corners = bar.GetWorldCorners();
  // The bar's lower edge lies at 1920 - 100 = 1820 units, which is 910 pixels at scale 0.5. The
  // button's centre, (140, 50) units inside the bar, lands at (70, 910 + 25).
  EXPECT_NEAR(corners[0].y, 910.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 540.0f, 1e-3f);
  EXPECT_NEAR(button.GetComponent<engine::RectTransform>()->ScreenCenter().x, 70.0f, 1e-3f);
  EXPECT_NEAR(button.GetComponent<engine::RectTransform>()->ScreenCenter().y, 935.0f, 1e-3f);
}

TEST(Canvas, DrawOrderGoesBySortingOrderThenHierarchyAndSkipsNestedCanvases) {
  engine::World world;
  auto addCanvas = [&](const char* name, int order, engine::GameObject* parent = nullptr) -> engine::Canvas& {
    engine::GameObject& object = world.CreateObject(name, parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    return canvas;
  };
  engine::Canvas& top = addCanvas("top", 5);
  engine::Canvas& first = addCanvas("first", 0);
  // Order 9 would put this canvas last if it were listed by itself.
  addCanvas("nested", 9, &first.gameObject());
  engine::Canvas& second = addCanvas("second", 0);
  addCanvas("off", 1).gameObject().SetActive(false);
  EXPECT_EQ(engine::Canvas::InDrawOrder(world), (std::vector<engine::Canvas*>{&first, &second, &top}));
}

}  // namespace
