#include <gtest/gtest.h>

#include "game/game_renderer.h"
#include "game/render/level_scene.h"
#include "platform/render/gl_test_surface.h"

namespace tctest {
namespace {

// The phone's GL draws the whole game: the scene's shaders and the screens' registered ones
// compile as GLSL ES 3.00 (the game renderer throws when one does not), and a level frame with
// its UI comes out.
TEST(GameOnGles, TheGameRendererBuildsAndDrawsALevelOnGles30) {
  engine::GlSurface& surface = TestSurface(engine::GlApi::Es30);
  LevelScene scene(0, {180, 320});
  tc::GameRenderer renderer(surface, scene.world().resources());
  renderer.scene().Draw(scene.world());
  EXPECT_GT(renderer.scene().drawCalls(), 5);
  const engine::Texture picture = surface.ReadPixels();
  // The ground's green fills the left edge halfway down.
  const size_t i = (160u * 180u + 2u) * 4u;
  EXPECT_GT(picture.rgba[i + 1], picture.rgba[i] + 30);
}

}  // namespace
}  // namespace tctest
