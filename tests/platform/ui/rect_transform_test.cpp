/*
 * Checks the layout rules of rectangles on a 1080 x 1920 screen, where one layout unit is one
 * pixel, so expected values can be worked out by hand. Anchors pick a span of the parent, the size
 * delta is added to that span, and the anchored position moves the pivot from its place in the
 * span. The later tests build on this with nesting, resizing, rotation, point lookup and finding
 * controls by name.
 */
#include <gtest/gtest.h>

#include "platform/ui/control_center.h"
#include "ui_scene.h"

using engine::RectTransform;

namespace {

// Compares each component on its own, within a thousandth of a pixel.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct LayoutCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 lowerLeft, upperRight;  // expected screen pixels
};

TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectangleOnTheScreen) {
  // Take the last row: the anchors span x 270..810, so a width delta of 0 leaves 540. The pivot is
  // the upper-left corner, moved 5 to the right, giving x 275..815 and, 60 downwards from the
  // anchor at y 960, y 900..960. A negative delta makes margins: -100 on the full width leaves
  // 980, centred at 50..1030.
  const LayoutCase cases[] = {
      {"centred button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}, {440, 920}, {640, 1000}},
      {"pinned to the lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
      {"pinned to the upper right", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 100}, {960, 1790}, {1060, 1890}},
      {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
      {"full screen with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100}, {1030, 1820}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 150}, {0, 40}, {1080, 190}},
      {"stretched, pivot off centre", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {5, 0}, {0, 60}, {275, 900}, {815, 960}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    UiScene scene;
    auto& area = scene.world.CreateObject("r", &scene.canvas).AddComponent<RectTransform>();
    area.SetAnchorMin(c.anchorMin);
    area.SetAnchorMax(c.anchorMax);
    area.SetPivot(c.pivot);
    area.SetSizeDelta(c.sizeDelta);
    area.SetAnchoredPosition(c.anchoredPosition);
    // Corners run from lower left through upper left and upper right to lower right.
    const auto corners = area.GetWorldCorners();
    ExpectNear(corners[0], c.lowerLeft);
    ExpectNear(corners[1], {c.lowerLeft.x, c.upperRight.y});
    ExpectNear(corners[2], c.upperRight);
    ExpectNear(corners[3], {c.upperRight.x, c.lowerLeft.y});
    ExpectNear(area.ScreenCenter(), (c.lowerLeft + c.upperRight) * 0.5f);
    ExpectNear(area.anchoredPosition(), c.anchoredPosition);
  }
}

TEST(RectTransform, WorldPositionIsThePivotInScreenPixels) {
  UiScene scene;
  engine::GameObject& panel = scene.AddRect("panel", {100, 200}, {400, 400});
  engine::GameObject& icon = scene.AddRect("icon", {50, 60}, {10, 10}, &panel);
  // Both pivots are lower-left corners, so the offsets simply add: 100 + 50 and 200 + 60.
  EXPECT_EQ(icon.transform().position(), glm::vec3(150, 260, 0));

  // A screen-space object moved under the icon keeps its screen position, as a flying coin does.
  engine::GameObject& coin = scene.world.CreateObject("coin");
  coin.transform().SetPosition({700, 900, 5});
  // With true the world position is kept and the local one is recomputed: 700 - 150 = 550 and 900
  // - 260 = 640.
  coin.transform().SetParent(&icon.transform(), true);
  EXPECT_EQ(coin.transform().position(), glm::vec3(700, 900, 5));
  EXPECT_EQ(coin.transform().localPosition(), glm::vec3(550, 640, 5));
}

TEST(RectTransform, ResizingAParentKeepsTheNestedLayout) {
  UiScene scene;
  engine::GameObject& panel = scene.AddRect("panel", {100, 100}, {400, 200});
  auto& stretched = scene.world.CreateObject("stretched", &panel).AddComponent<RectTransform>();
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({1, 1});
  // 20 less than the parent, centred, is a margin of 10 on every side: x 110..490, y 110..290 at
  // first.
  stretched.SetSizeDelta({-20, -20});
  stretched.SetAnchoredPosition({0, 0});
  engine::GameObject& corner = scene.world.CreateObject("corner", &stretched.gameObject());
  auto& pinned = corner.AddComponent<RectTransform>();
  pinned.SetAnchorMin({1, 1});
  pinned.SetAnchorMax({1, 1});
  pinned.SetPivot({1, 1});
  pinned.SetSizeDelta({30, 30});
  pinned.SetAnchoredPosition({0, 0});
  ExpectNear(pinned.GetWorldCorners()[2], {490, 290});

  // The panel's pivot is its lower-left corner, so it grows to the right and upwards, to (700,
  // 400). Less the margin of 10, that puts both nested upper-right corners at (690, 390).
  panel.GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  ExpectNear(stretched.GetWorldCorners()[0], {110, 110});
  ExpectNear(stretched.GetWorldCorners()[2], {690, 390});
  ExpectNear(pinned.GetWorldCorners()[2], {690, 390});
  ExpectNear(pinned.anchoredPosition(), {0, 0});

  // Moving the pivot keeps the anchored position, so the rectangle moves.
  panel.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  // The pivot stays at (100, 100) but is now the centre of 600 x 300, so the lower-left corner
  // moves to (100 - 300, 100 - 150). The nested corner follows by the same shift.
  ExpectNear(panel.GetComponent<RectTransform>()->GetWorldCorners()[0], {-200, -50});
  ExpectNear(pinned.GetWorldCorners()[2], {390, 240});
}

TEST(RectTransform, ScreenPointsMapIntoTheRectangleWithHalfOpenEdges) {
  UiScene scene;
  auto& area = *scene.AddRect("r", {100, 200}, {50, 40}).GetComponent<RectTransform>();
  // Local points count from the pivot, here the lower-left corner.
  ExpectNear(*area.ScreenPointToLocalPoint({110, 230}), {10, 30});
  EXPECT_TRUE(area.ContainsScreenPoint({100, 200}));
  EXPECT_TRUE(area.ContainsScreenPoint({149.9f, 239.9f}));
  EXPECT_FALSE(area.ContainsScreenPoint({150, 220}));
  EXPECT_FALSE(area.ContainsScreenPoint({120, 240}));
  EXPECT_FALSE(area.ContainsScreenPoint({99.9f, 220}));

  // Turned a quarter about z around its lower-left corner, the rectangle covers x 60..100, y 200..250.
  area.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // This point lies outside the unturned rectangle and the next one inside it, so a test that
  // ignored the rotation would fail on both.
  EXPECT_TRUE(area.ContainsScreenPoint({70, 240}));
  EXPECT_FALSE(area.ContainsScreenPoint({120, 210}));
  // Edge-on to the screen it covers no point.
  area.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_FALSE(area.ScreenPointToLocalPoint({100, 200}).has_value());
}

TEST(RectTransform, ControlCentresAreFoundByObjectName) {
  UiScene scene;
  scene.AddRect("play", {100, 200}, {300, 100});
  scene.AddRect("hidden", {0, 0}, {10, 10}).SetActive(false);
  scene.world.CreateObject("plain");
  ExpectNear(*engine::ControlScreenCenter(scene.world, "play"), {250, 250});
  // An inactive object, one without a rectangle and an unknown name all give an empty result.
  EXPECT_FALSE(engine::ControlScreenCenter(scene.world, "hidden").has_value());
  EXPECT_FALSE(engine::ControlScreenCenter(scene.world, "plain").has_value());
  EXPECT_FALSE(engine::ControlScreenCenter(scene.world, "missing").has_value());
}

}  // namespace
