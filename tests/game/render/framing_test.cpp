#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "crowd/soldiers_parent.h"
#include "flow/level.h"
#include "game/render/level_scene.h"
#include "game/templates/gate_template.h"
#include "platform/render/camera.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_renderer.h"

// What the game camera shows, from frames drawn offscreen: a figure big enough to read at phone
// size and the crowd kept in the picture while a level is played.

namespace tctest {
namespace {

glm::vec3 PixelAt(const engine::Texture& picture, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
}

// A soldier's blue body, lit or in shade; not the paler sky nor a translucent gate panel.
bool IsSoldierBlue(glm::vec3 c) { return c.b > 100.0f && c.b - c.r > 80.0f && c.b - c.g > 55.0f; }
// A soldier's bare head.
bool IsFace(glm::vec3 c) { return c.r > 200.0f && c.g > 150.0f && c.g < 225.0f && c.b > 110.0f && c.b < 190.0f && c.r - c.b > 50.0f; }

struct Box {
  int count = 0;
  glm::ivec2 low{1 << 20}, high{-1};
  glm::vec2 sum{0.0f};
  glm::vec2 centroid() const { return count ? sum / static_cast<float>(count) : glm::vec2(-1.0f); }
  int height() const { return high.y - low.y + 1; }
};

// The pixels that pass the test within the rectangle [low, high) (rows from the top).
template <class Test>
Box Find(const engine::Texture& picture, Test&& test, glm::ivec2 low, glm::ivec2 high) {
  Box box;
  low = glm::max(low, glm::ivec2(0));
  high = glm::min(high, glm::ivec2(picture.width, picture.height));
  for (int y = low.y; y < high.y; ++y)
    for (int x = low.x; x < high.x; ++x)
      if (test(PixelAt(picture, x, y))) {
        ++box.count;
        box.sum += glm::vec2(x, y);
        box.low = glm::min(box.low, glm::ivec2(x, y));
        box.high = glm::max(box.high, glm::ivec2(x, y));
      }
  return box;
}

class Framing {
 public:
  Framing(int level, glm::ivec2 screen) : scene(level, screen), renderer(TestSurface()) {
    renderer.SetSpritePicture(tc::kGatePanelSprite, tc::GatePanelPicture());
  }

  engine::Texture Draw(const std::string& name) {
    renderer.Draw(scene.world());
    engine::Texture picture = TestSurface().ReadPixels();
    if (const char* folder = std::getenv("TC_FRAME_DIR"))
      engine::SavePng(picture, (std::filesystem::path(folder) / (name + ".png")).string());
    return picture;
  }

  engine::Transform& crowd() { return scene.world().FindObjectOfType<tc::SoldiersParent>()->transform(); }

  // Where a world point shows in the picture (rows from the top).
  glm::ivec2 OnPicture(glm::vec3 world) {
    const engine::Camera& camera = *engine::Camera::Main(scene.world());
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    return {static_cast<int>(screen.x), camera.pixelHeight() - 1 - static_cast<int>(screen.y)};
  }

  LevelScene scene;
  engine::SceneRenderer renderer;
};

TEST(Framing, ASoldierAtTheFollowDistanceStandsAtLeast30PixelsTallOnA540By960Screen) {
  Framing view(0, {540, 960});
  // One soldier alone, so that its figure can be measured; the camera settles behind it while
  // the menu is up (the crowd stands still there), then the menu makes way for play.
  engine::Transform& crowd = view.crowd();
  while (crowd.childCount() > 1) {
    engine::GameObject& extra = crowd.GetChild(crowd.childCount() - 1).gameObject();
    extra.transform().Detach();
    view.scene.world().Destroy(extra);
  }
  view.scene.Step(90);
  view.scene.Play();
  view.scene.Step(1);
  const engine::Texture picture = view.Draw("framing_one_soldier");
  const glm::ivec2 at = view.OnPicture(crowd.GetChild(0).position());
  const Box figure = Find(picture, [](glm::vec3 c) { return IsSoldierBlue(c) || IsFace(c); }, at - 60, at + 60);
  ASSERT_GT(figure.count, 50);
  EXPECT_GE(figure.height(), 30) << "rows " << figure.low.y << " to " << figure.high.y;
  // The crowd stands in the lower half, with the ground ahead above it.
  EXPECT_GT(at.y, 960 / 2);
}

// Level 4 starts the crowd at one side; level 16 has its gates at both sides of the trench.
class SolutionPlay : public testing::TestWithParam<int> {};

TEST_P(SolutionPlay, TheCrowdStaysInTheFrame) {
  Framing view(GetParam(), {270, 480});
  view.scene.Play();
  view.scene.DigSolution();
  const tc::Level* level = view.scene.world().FindObjectOfType<tc::Level>();
  for (int second = 1; second <= 45 && !level->levelComplete; ++second) {
    view.scene.Step(60);
    if (level->levelComplete || view.crowd().childCount() == 0) break;
    const engine::Texture picture = view.Draw("solution_" + std::to_string(GetParam()) + "_" + std::to_string(second));
    // Below the top bar, where the world shows.
    const Box soldiers = Find(picture, IsSoldierBlue, {0, 60}, {270, 480});
    ASSERT_GT(soldiers.count, 20) << "second " << second << ": no crowd in the picture";
    // The camera keeps its x: through a gate at the trench's side the crowd runs near the edge,
    // but never out of the picture.
    EXPECT_GT(soldiers.centroid().x, 270 * 0.05f) << "second " << second;
    EXPECT_LT(soldiers.centroid().x, 270 * 0.95f) << "second " << second;
    EXPECT_LT(soldiers.centroid().y, 480 * 0.95f) << "second " << second;
  }
  EXPECT_TRUE(level->levelComplete);
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionPlay, testing::Values(3, 15),
                         [](const testing::TestParamInfo<int>& played) { return "level" + std::to_string(played.param + 1); });

}  // namespace
}  // namespace tctest
