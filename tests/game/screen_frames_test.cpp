/*
 * Draws the game's screens over a level and checks that what is visible agrees with what can be
 * touched. Tests bring up a screen through the UI manager, step the world until its animation has
 * settled, and then draw. Most checks compare two pictures of the same moment, with and without
 * the UI or the tutorial, so the level behind cannot affect the verdict. Controls are found by
 * name and their screen positions come from the live layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/ui_manager.h"
#include "game/game_renderer.h"
#include "game/game_scene.h"
#include "game/render/level_scene.h"
#include "game/templates/control_names.h"
#include "platform/core/resources.h"
#include "platform/render/gl_test_surface.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/control_center.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_router.h"

namespace {

namespace names = tc::ControlNames;

// The game's real screens over level 0, drawn offscreen at the window's size by the game's own
// renderer; pixels are read with the origin at the lower left, like touches.
class ScreenFrames : public testing::Test {
 protected:
  ScreenFrames() : scene(0, {540, 960}), renderer(tctest::TestSurface(), engine::Resources(TC_ASSETS_DIR)) {}

  engine::World& world() { return scene.world(); }
  tc::UIManager& ui() { return *tc::UIManager::instance; }

  // A player past the tutorial with coins for every upgrade, at the menu.
  void Veteran() {
    // The preferences are set before the scene is loaded again, so the new scene starts with them
    // in place.
    world().prefs().SetInt("Step", 4);
    world().prefs().SetInt("COINS", 150);
    world().LoadScene(tc::kGameSceneIndex);
    scene.Step(30);
  }

  void Draw(bool withUi = true) {
    auto ui = renderer.scene().uiSource;
    // The UI source is taken out for one frame and put back below, so later draws have their UI
    // again.
    if (!withUi) renderer.scene().uiSource = {};
    renderer.scene().Draw(world());
    renderer.scene().uiSource = ui;
    frame = tctest::TestSurface().ReadPixels();
  }
  // Draws the frame with and without the UI.
  void DrawWithBackground() {
    // The frame without the UI comes first, so frame ends up holding the complete picture and
    // background the bare one.
    Draw(false);
    background = frame;
    Draw(true);
  }

  // The tutorial's spotlight: the control shows as it would without the tutorial, the points away
  // from it are much darker.
  void ExpectSpotlight(std::string_view control, const std::vector<glm::vec2>& away) {
    Draw();
    const engine::Texture lit = frame;
    engine::CanvasGroup& tutorial = *ui().GUID;
    // Without a visible tutorial both pictures would be alike and the spotlight check would say
    // nothing about the hole.
    ASSERT_GT(tutorial.alpha, 0.0f);
    const float alpha = tutorial.alpha;
    // The world is not stepped between the two pictures, so the tutorial's overlay is the only
    // thing that differs.
    tutorial.alpha = 0.0f;
    Draw();
    const engine::Texture plain = frame;
    tutorial.alpha = alpha;

    const glm::vec2 centre = Centre(control);
    EXPECT_LT(Difference(Pixel(lit, centre), Pixel(plain, centre)), 12) << "the hole leaves the control as it is";
    for (glm::vec2 point : away) {
      SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
      const glm::vec3 dark(Pixel(lit, point)), bright(Pixel(plain, point));
      // Allows 40 percent of the plain brightness plus 3: a point with a channel sum of 600 must
      // fall below 243. The extra 3 lets a point that was already black pass.
      EXPECT_LT(dark.r + dark.g + dark.b, 0.4f * (bright.r + bright.g + bright.b) + 3.0f);
    }
  }

  static glm::ivec3 Pixel(const engine::Texture& picture, glm::vec2 at) {
    const int x = static_cast<int>(at.x);
    // Turns a height from the bottom into a row from the top: in a picture 960 high, y 20 is row
    // 939. The point must lie inside the picture.
    const int y = picture.height - 1 - static_cast<int>(at.y);
    const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
  }
  // The largest difference in any one channel, so a change of hue counts even when the overall
  // brightness stays the same.
  static int Difference(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
  }
  glm::vec2 Centre(std::string_view name) {
    const std::optional<glm::vec2> centre = engine::ControlScreenCenter(world(), name);
    // An ASSERT cannot be used in a function that returns a value, so a missing control is
    // recorded as a failure and the test goes on with the corner point.
    EXPECT_TRUE(centre) << name;
    return centre.value_or(glm::vec2(0.0f));
  }
  // The pixels of a named object's rectangle that pass the test.
  int PixelsIn(std::string_view name, const std::function<bool(glm::ivec3)>& test) {
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right, which gives the height
    // from 0 to 1 and the width from 0 to 2. The rectangle must lie within the picture, as nothing
    // clips it.
    const auto corners = world().Find(name)->GetComponent<engine::RectTransform>()->GetWorldCorners();
    int count = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[1].y); ++y)
      for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
        if (test(Pixel(frame, {x, y}))) ++count;
    return count;
  }

  // The scene is declared before the renderer, so it is built first and destroyed last.
  tctest::LevelScene scene;
  tc::GameRenderer renderer;
  engine::Texture frame, background;
};

struct ScreenCase {
  const char* screen;
  std::function<void(tc::UIManager&)> show;
  std::vector<const char*> controls;
};

TEST_F(ScreenFrames, EveryControlIsDrawnWhereItTakesTheTouch) {
  Veteran();
  const ScreenCase cases[] = {
      {"menu", [](tc::UIManager& m) { m.SetMenu(); },
       {names::kSettings, names::kShop, names::kBoxVideo, names::kDoubleSold, names::kDoubleAtt, names::kPlay,
        names::kAttackBuy, names::kHealthBuy, names::kPopBuy}},
      {"game", [](tc::UIManager& m) { m.SetGame(); }, {names::kRestart}},
      {"level complete", [](tc::UIManager& m) { m.SetLevelComplete(3); }, {names::kNextLevel}},
      {"game over", [](tc::UIManager& m) { m.SetGameover(); }, {names::kRetry, names::kAdRetry}},
      {"settings", [](tc::UIManager& m) { m.SetSettings(); },
       {names::kSoundSwitch, names::kVibrationSwitch, names::kCloseSettings}},
      {"shop", [](tc::UIManager& m) { m.SetShop(); }, {names::kCloseShop}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.screen);
    c.show(ui());
    scene.Step(20);  // past the panels' scale-in
    DrawWithBackground();
    for (const char* name : c.controls) {
      SCOPED_TRACE(name);
      const glm::vec2 centre = Centre(name);
      const engine::GameObject* found = world().Find(name);
      ASSERT_TRUE(found);
      const engine::GameObject& control = *found;
      // The topmost answer to a touch at the centre must be this very control, so a panel lying
      // over it fails here even if the control is drawn.
      ASSERT_EQ(engine::TouchRouter::ControlAt(world(), centre), control.GetComponent<engine::Selectable>());
      EXPECT_GT(Difference(Pixel(frame, centre), Pixel(background, centre)), 40);
      // The plate's own colour shows beside the caption, near its right end.
      const auto corners = control.GetComponent<engine::RectTransform>()->GetWorldCorners();
      // Seven percent of the width in from the right edge: 14 pixels on a control 200 wide.
      const glm::vec2 plate(corners[2].x - (corners[2].x - corners[0].x) * 0.07f, centre.y);
      const glm::vec3 colour = glm::vec3(control.GetComponent<engine::Image>()->color) * 255.0f;
      EXPECT_LT(Difference(Pixel(frame, plate), glm::ivec3(colour * 0.95f)), 30);
    }
  }
}

TEST_F(ScreenFrames, HiddenScreensAreNotDrawn) {
  Veteran();
  ui().SetGame();
  scene.Step(5);
  DrawWithBackground();
  // The menu's and the game-over screen's controls are gone with their screens.
  for (const char* name : {names::kPlay, names::kRetry, names::kBoxVideo}) {
    SCOPED_TRACE(name);
    // A hidden control still has a place in the layout, which is where its absence is checked. If
    // the name is not found, value() throws and the test fails.
    const glm::vec2 centre = engine::ControlScreenCenter(world(), name).value();
    EXPECT_LT(Difference(Pixel(frame, centre), Pixel(background, centre)), 3);
  }
  // The game screen's own parts are there.
  EXPECT_GT(Difference(Pixel(frame, Centre("CoinImg")), Pixel(background, Centre("CoinImg"))), 40);
}

TEST_F(ScreenFrames, TheTutorialsRectangularSpotlightLightsOnlyTheRetryButtonAtTheFirstStep) {
  // A new player's first defeat.
  ui().SetGame();
  scene.Step(5);
  ui().SetGameover();
  scene.Step(90);  // past the hole's shrink onto the button
  // The points that must be dark include the neighbouring button and two near opposite corners of
  // the screen, so the hole may not spread beyond the retry button.
  ExpectSpotlight(names::kRetry, {Centre("gameOverTitle"), Centre(names::kAdRetry), {20, 20}, {520, 900}});
}

TEST_F(ScreenFrames, TheTutorialsCircularSpotlightLightsOnlyTheCrowdUpgradeAtTheLastStep) {
  // The saved step, coins and level are what bring up this tutorial step, so they are written
  // before the scene is loaded.
  world().prefs().SetInt("Step", 3);
  world().prefs().SetInt("COINS", 50);
  world().prefs().SetInt("PopLevel", 1);
  world().LoadScene(tc::kGameSceneIndex);
  scene.Step(30);
  ExpectSpotlight(names::kPopBuy, {Centre(names::kHealthVideo), Centre(names::kPlay), {20, 20}, {520, 900}});
}

TEST_F(ScreenFrames, TheRewardBoxCountdownIsDrawnAsItRunsDown) {
  Veteran();
  auto inked = [](glm::ivec3 p) { return p.x + p.y + p.z < 300; };
  Draw();
  const std::string before = world().Find("boxTime")->GetComponent<engine::Text>()->text;
  const engine::Texture first = frame;
  const int firstInk = PixelsIn("boxTime", inked);
  // 130 frames at 60 per second are a little over two seconds, enough for a countdown in seconds
  // to show another text.
  scene.Step(130);
  Draw();
  const std::string after = world().Find("boxTime")->GetComponent<engine::Text>()->text;
  ASSERT_NE(before, after);
  EXPECT_GT(firstInk, 200) << "the digits are drawn";
  EXPECT_GT(PixelsIn("boxTime", inked), 200);
  int changed = 0;
  const auto corners = world().Find("boxTime")->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // PixelsIn looks at the current frame only, so this loop walks the same rectangle itself to
  // compare the two pictures. Changed pixels prove that the new text was drawn and not just
  // stored.
  for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[1].y); ++y)
    for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
      if (Difference(Pixel(first, {x, y}), Pixel(frame, {x, y})) > 60) ++changed;
  EXPECT_GT(changed, 30) << before << " then " << after;
}

TEST_F(ScreenFrames, ChineseCaptionsAreDrawnInTheirGlyphs) {
  Veteran();
  Draw();
  // White glyph strokes on the green play button, dark ones on the white upgrade panel.
  const int white = PixelsIn("playCaption", [](glm::ivec3 p) { return p.x > 225 && p.y > 225 && p.z > 225; });
  EXPECT_GT(white, 400);
  const int dark = PixelsIn("attackTitle", [](glm::ivec3 p) { return p.x + p.y + p.z < 300; });
  EXPECT_GT(dark, 100);
  // A test that accepts everything counts all pixels of the caption's rectangle, which gives the
  // area to compare with.
  const int plate = PixelsIn("playCaption", [](glm::ivec3) { return true; });
  // A missing glyph drawn as a filled box would pass the lower bound above, but it would cover too
  // much of the rectangle.
  EXPECT_LT(white, plate / 3) << "strokes, not a white block";
}

}  // namespace
