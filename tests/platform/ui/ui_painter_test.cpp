#include <gtest/gtest.h>

#include <optional>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_painter.h"
#include "ui_scene.h"

using engine::GameObject;
using engine::UiDrawList;

namespace {

constexpr float kEpsilon = 1e-3f;

bool Near(glm::vec2 a, glm::vec2 b) { return glm::all(glm::epsilonEqual(a, b, kEpsilon)); }

// A colour told apart from every other in a scene by its red channel.
glm::vec4 Tag(int index) { return {static_cast<float>(index) / 64.0f, 0.5f, 0.25f, 1.0f}; }

// Holds one list that each Paint fills anew. The returned reference points at that same list, so a
// result needed after another Paint must be copied.
struct PainterScene : UiScene {
  engine::UiPainter painter{TC_ASSETS_DIR "/ui"};
  UiDrawList list;

  UiDrawList& Paint() {
    painter.Paint(world, list);
    return list;
  }

  // The colour of the last quad drawn over the point (what the player sees there), if any.
  std::optional<glm::vec4> TopColourAt(glm::vec2 point) const {
    std::optional<glm::vec4> top;
    // Vertices i and i + 2 are opposite corners, so min and max recover the box whichever way the
    // quad runs. Later quads overwrite earlier hits, which leaves the topmost. The edges are
    // half-open like those of touch tests, so a point on a shared border belongs to one side only.
    // This holds for upright quads only, and transparency is ignored.
    for (std::size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
      const glm::vec2 min = glm::min(list.vertices[i].position, list.vertices[i + 2].position);
      const glm::vec2 max = glm::max(list.vertices[i].position, list.vertices[i + 2].position);
      if (point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y) top = list.vertices[i].color;
    }
    return top;
  }
};

TEST(UiPainter, WhatIsDrawnOnTopIsWhatTakesTheTouch) {
  PainterScene scene;
  // Each image gets its own number, so equal colours mean the same graphic.
  int next = 1;
  auto tagged = [&](engine::Image& image) { image.color = Tag(next++); };
  tagged(scene.AddImage("back", {0, 0}, {1080, 1920}));
  tagged(*scene.AddButton("left", {100, 100}, {300, 200}).gameObject().GetComponent<engine::Image>());
  tagged(*scene.AddButton("right", {300, 100}, {300, 200}).gameObject().GetComponent<engine::Image>());
  GameObject& panel = scene.AddRect("panel", {200, 150}, {600, 600});
  tagged(panel.AddComponent<engine::Image>());
  tagged(*scene.AddButton("inner", {50, 50}, {200, 100}, &panel).gameObject().GetComponent<engine::Image>());
  // A canvas drawn later lies above the first one whatever its place in the hierarchy.
  GameObject& overlay = scene.world.CreateObject("overlay");
  overlay.AddComponent<engine::RectTransform>();
  overlay.AddComponent<engine::Canvas>().sortingOrder = 1;
  tagged(scene.AddImage("badge", {150, 120}, {80, 80}, &overlay));
  scene.Paint();

  // The points hit, in turn, left, right where it overlaps left, inner twice, the bare panel, the
  // badge and the background. At (350, 250) right, panel and inner all overlap, and the innermost
  // child must win.
  for (glm::vec2 point : {glm::vec2(150, 110), glm::vec2(350, 120), glm::vec2(350, 250), glm::vec2(300, 250), glm::vec2(700, 700),
                          glm::vec2(160, 130), glm::vec2(900, 1800)}) {
    SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
    const engine::Graphic* touched = engine::TouchRouter::TopmostAt(scene.world, point);
    ASSERT_NE(touched, nullptr);
    const std::optional<glm::vec4> seen = scene.TopColourAt(point);
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, touched->color) << "touched " << touched->gameObject().name();
  }
}

TEST(UiPainter, TheKeptCanvasListFollowsCanvasesShownHiddenAddedAndDestroyed) {
  PainterScene scene;
  scene.AddImage("first", {0, 0}, {100, 100}).color = Tag(1);
  EXPECT_EQ(scene.Paint().vertices.size(), 4u);
  GameObject& second = scene.world.CreateObject("second");
  second.AddComponent<engine::RectTransform>();
  second.AddComponent<engine::Canvas>();
  scene.AddImage("onSecond", {0, 0}, {100, 100}, &second).color = Tag(2);
  EXPECT_EQ(scene.Paint().vertices.size(), 8u);
  scene.canvas.SetActive(false);
  EXPECT_EQ(scene.Paint().vertices.size(), 4u);
  scene.canvas.SetActive(true);
  scene.world.Destroy(second);
  scene.world.Step(1.0f / 60.0f);
  ASSERT_EQ(scene.Paint().vertices.size(), 4u);
  EXPECT_EQ(scene.list.vertices[0].color, Tag(1));
}

TEST(UiPainter, HiddenScreensAreNotDrawnAndGroupAlphasMultiply) {
  PainterScene scene;
  GameObject& hidden = scene.AddRect("hidden", {0, 0}, {1080, 1920});
  hidden.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
  scene.AddImage("underHidden", {0, 0}, {500, 500}, &hidden).color = Tag(1);
  scene.AddRect("label", {0, 0}, {500, 500}, &hidden).AddComponent<engine::Text>().text = "设置";
  scene.AddImage("inactive", {0, 0}, {500, 500}).color = Tag(2);
  scene.world.Find("inactive")->SetActive(false);
  GameObject& outer = scene.AddRect("outer", {0, 0}, {1080, 1920});
  outer.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  GameObject& inner = scene.AddRect("inner", {0, 0}, {1080, 1920}, &outer);
  inner.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  scene.AddImage("faded", {0, 0}, {500, 500}, &inner).color = Tag(3);
  const UiDrawList& list = scene.Paint();

  // Alpha 0 drops the image and the text below that group altogether, rather than adding invisible
  // quads. The faded image keeps 0.5 * 0.5 = 0.25 of its own alpha of 1.
  ASSERT_EQ(list.vertices.size(), 4u) << "only the faded image is drawn";
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.vertices[0].color.r, Tag(3).r);
}

TEST(UiPainter, PicturesGlyphsAndColoursShareOneCommandAndAMaterialBreaksIt) {
  PainterScene scene;
  scene.AddImage("plain", {0, 0}, {1080, 1920}).color = Tag(1);
  scene.AddImage("panel", {100, 100}, {800, 600}).sprite = "panel";
  scene.AddRect("title", {100, 600}, {800, 100}).AddComponent<engine::Text>().text = "关卡完成";
  engine::Image& mask = scene.AddImage("mask", {0, 0}, {1080, 1920});
  mask.material = std::make_shared<engine::Material>("GuideRectMask");
  scene.AddImage("coin", {10, 10}, {90, 90}).sprite = "coin";
  const UiDrawList& list = scene.Paint();

  // Plain colour, sprite and glyphs all come from the atlas texture and merge into the first
  // command. The mask's material needs a command of its own, and the coin after it cannot join the
  // first one without being drawn below the mask.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].texture, scene.painter.atlas().texture());
  EXPECT_EQ(list.commands[1].material, mask.material);
  // One quad is two triangles, hence six indices.
  EXPECT_EQ(list.commands[1].indexCount, 6u);
  EXPECT_EQ(list.commands[2].texture, list.commands[0].texture);
  // The commands must cover the index list without gaps or overlaps, each starting where the one
  // before ended.
  std::uint32_t covered = 0;
  for (const engine::UiDrawCommand& command : list.commands) {
    EXPECT_EQ(command.firstIndex, covered);
    covered += command.indexCount;
  }
  EXPECT_EQ(covered, list.indices.size());

  // The mask's corners carry their places in the canvas's own space: origin at its centre.
  const engine::UiVertex& maskCorner = list.vertices[list.indices[list.commands[1].firstIndex]];
  EXPECT_EQ(maskCorner.position, glm::vec2(0, 0));
  // The lower-left screen corner is half the canvas away from its centre: -1080 / 2 and -1920 / 2.
  EXPECT_EQ(maskCorner.uv, glm::vec2(-540, -960));
}

TEST(UiPainter, NineSlicePanelsKeepTheirCornersWhateverTheirSize) {
  PainterScene scene;
  scene.AddImage("panel", {100, 100}, {800, 300}).sprite = "panel";
  scene.AddImage("small", {100, 600}, {100, 60}).sprite = "panel";
  const UiDrawList& list = scene.Paint();
  // The small one has no middle row left to stretch.
  ASSERT_EQ(list.vertices.size(), (9u + 6u) * 4u);
  // The first slice is the top-left corner: as large as the picture's border (72).
  EXPECT_EQ(list.vertices[1].position, glm::vec2(100, 400));
  EXPECT_EQ(list.vertices[0].position, glm::vec2(100, 400 - 72));
  EXPECT_EQ(list.vertices[2].position, glm::vec2(172, 400));
  // A panel smaller than two borders shrinks its corners to half its height.
  EXPECT_EQ(list.vertices[36 + 2].position - list.vertices[36 + 1].position, glm::vec2(30, 0));
}

TEST(UiPainter, AMissingPictureIsReportedOnceAndDrawnAsItsColour) {
  PainterScene scene;
  // The capture must exist before the first paint, which is the one that reports.
  engine::LogCapture log;
  engine::Image& image = scene.AddImage("lost", {0, 0}, {100, 100});
  image.sprite = "noSuchPicture";
  image.color = Tag(5);
  scene.Paint();
  // Painting again shows that the report is not repeated every frame.
  scene.Paint();
  EXPECT_EQ(log.Count("noSuchPicture"), 1);
  ASSERT_EQ(scene.list.vertices.size(), 4u);
  EXPECT_EQ(scene.list.vertices[0].uv, scene.painter.atlas().WhiteUv());
  EXPECT_EQ(scene.list.vertices[0].color, Tag(5));
}

TEST(UiPainter, PressedButtonsAreDarkerAndSmallerAndDisabledOnesGrey) {
  PainterScene scene;
  engine::Button& button = scene.AddButton("button", {100, 100}, {400, 200});
  button.gameObject().GetComponent<engine::Image>()->color = glm::vec4(0.5f, 1.0f, 0.25f, 1.0f);
  scene.AddButton("off", {600, 100}, {400, 200}).interactable = false;
  scene.Paint();
  // A copy, since the next Paint overwrites the scene's list.
  const UiDrawList normal = scene.list;

  scene.world.input().QueuePointerDown({300, 200});
  scene.world.Step(1.0f / 60.0f);
  const UiDrawList& pressed = scene.Paint();
  ASSERT_EQ(pressed.vertices.size(), normal.vertices.size());
  // The centre is (300, 200) and the half size 200 x 100. At 96 % that is 192 x 96, so the corners
  // lie at (108, 104) and (492, 296).
  EXPECT_TRUE(Near(pressed.vertices[0].position, {108, 104})) << "4 % smaller about the centre";
  EXPECT_TRUE(Near(pressed.vertices[2].position, {492, 296}));
  // Pressing scales the colour channels by 0.92 and leaves alpha alone.
  EXPECT_FLOAT_EQ(pressed.vertices[0].color.g, 0.92f);
  EXPECT_FLOAT_EQ(pressed.vertices[0].color.a, 1.0f);
  // Vertex 4 begins the second quad, the button that is not interactable.
  EXPECT_EQ(pressed.vertices[4].color, engine::UiPainter::kDisabledColour);

  scene.world.input().QueuePointerUp({300, 200});
  scene.world.Step(1.0f / 60.0f);
  EXPECT_EQ(scene.Paint().vertices[0].position, normal.vertices[0].position);
  EXPECT_EQ(scene.clicks, std::vector<std::string>{"button"});
}

TEST(UiPainter, TextSitsInItsRectangleByItsAlignment) {
  PainterScene scene;
  auto& label = scene.AddRect("label", {100, 100}, {800, 200}).AddComponent<engine::Text>();
  label.text = "等级 12";
  label.fontSize = 48;
  // Repaints with the label's current alignment and measures all vertices, which works because the
  // label is the only thing drawn. If nothing were drawn, the inverted start values would remain
  // and the checks would fail.
  auto glyphBounds = [&] {
    scene.Paint();
    glm::vec2 min(1e9f), max(-1e9f);
    for (const engine::UiVertex& v : scene.list.vertices) {
      min = glm::min(min, v.position);
      max = glm::max(max, v.position);
    }
    return std::pair{min, max};
  };
  label.alignment = engine::TextAnchor::UpperLeft;
  auto [upperMin, upperMax] = glyphBounds();
  // The rectangle covers x 100..900 and y 100..300. The bounds are those of the glyph quads, which
  // need not touch the edges exactly, so the tolerances are a few pixels, wider vertically.
  EXPECT_NEAR(upperMin.x, 100.0f, 6.0f);
  EXPECT_NEAR(upperMax.y, 300.0f, 14.0f);
  label.alignment = engine::TextAnchor::MiddleCenter;
  auto [midMin, midMax] = glyphBounds();
  EXPECT_NEAR((midMin.x + midMax.x) / 2.0f, 500.0f, 3.0f);
  EXPECT_NEAR((midMin.y + midMax.y) / 2.0f, 200.0f, 8.0f);
  label.alignment = engine::TextAnchor::LowerRight;
  auto [lowMin, lowMax] = glyphBounds();
  EXPECT_NEAR(lowMax.x, 900.0f, 6.0f);
  EXPECT_NEAR(lowMin.y, 100.0f, 16.0f);
}

}  // namespace
