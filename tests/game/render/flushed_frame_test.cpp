#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/game_renderer.h"
#include "game/render/level_scene.h"
#include "platform/render/gl_test_surface.h"

// Flushing the scene's draws mid-frame only lets a software rasteriser start earlier: the picture
// must come out the same to the byte.

namespace tctest {
namespace {

constexpr glm::ivec2 kScreen{270, 480};

std::unique_ptr<engine::GlSurface> SurfaceFlushingEvery(std::optional<int> triangles) {
  PrepareOffscreenDrawing();
  engine::GlSurfaceSettings settings;
  settings.videoDriver = "offscreen";
  settings.width = kScreen.x;
  settings.height = kScreen.y;
  settings.trianglesPerFlush = triangles;
  std::string error;
  auto surface = engine::GlSurface::Create(settings, &error);
  if (!surface) throw std::runtime_error(error);
  return surface;
}

// The picture of the scene on a surface of its own.
engine::Texture Draw(LevelScene& scene, std::optional<int> trianglesPerFlush) {
  const auto surface = SurfaceFlushingEvery(trianglesPerFlush);
  tc::GameRenderer game(*surface, scene.world().resources());
  game.scene().Draw(scene.world());
  return surface->ReadPixels();
}

TEST(FlushedFrame, ASoftwareRasteriserFlushesMidFrameAndThePictureIsTheSameAsDrawnInOneGo) {
  // The tests draw with the software rasteriser.
  EXPECT_EQ(SurfaceFlushingEvery(std::nullopt)->trianglesPerFlush(), engine::kSoftwareTrianglesPerFlush);

  // The second level dug, with a crowd of 120 near a fight: many batches of many triangles.
  LevelScene scene(1, kScreen);
  scene.DigSolution();
  scene.AddSoldiers(120);
  scene.AddEnemies(20, 8.0f);
  scene.Step(30);
  scene.Play();
  scene.Step(2);
  const engine::Texture whole = Draw(scene, 0);
  const engine::Texture flushed = Draw(scene, 1);
  ASSERT_EQ(flushed.width, whole.width);
  ASSERT_EQ(flushed.height, whole.height);
  EXPECT_TRUE(flushed.rgba == whole.rgba);
}

}  // namespace
}  // namespace tctest
