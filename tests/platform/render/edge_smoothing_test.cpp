#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/edge_smoothing_pass.h"
#include "platform/render/gl.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/smoothing_frames.h"

namespace {

glm::vec3 PixelAt(const engine::Texture& picture, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
}

// Where a colour lies between two others, 0 at the first and 1 at the second.
float Between(glm::vec3 c, glm::vec3 a, glm::vec3 b) { return glm::dot(c - a, b - a) / glm::dot(b - a, b - a); }

struct EdgeShades {
  int edgeRows = 0;       // rows that show both colours
  int smoothedRows = 0;   // of those, rows with a shade between them next to the edge
};

// A bright pane over the lower half of the view, tilted 25 degrees, in front of a dark one, both
// facing the camera, so one slanted edge crosses the frame; each row that crosses it is searched for an intermediate shade.
EdgeShades MeasureSlantedEdge(engine::AntiAliasing mode) {
  tctest::PrepareOffscreenDrawing();
  engine::GlSurfaceSettings settings;
  settings.videoDriver = "offscreen";
  settings.antiAliasing = mode;
  settings.width = settings.height = 64;
  std::string error;
  auto surface = engine::GlSurface::Create(settings, &error);
  if (!surface) {
    ADD_FAILURE() << error;
    return {};
  }
  EXPECT_EQ(surface->antiAliasing(), mode);
  engine::SceneRenderer renderer(*surface);
  engine::World world;
  world.device().screenWidth = world.device().screenHeight = 64;
  engine::GameObject& camera = world.CreateObject("Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  auto pane = [&](float z, float angle, float top, glm::vec4 color) {
    engine::GameObject& object = world.CreateObject("Pane");
    object.transform().SetPosition({0.0f, 0.0f, z});
    object.transform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
    object.AddComponent<engine::MeshFilter>().mesh =
        engine::MeshBuilder().Quad({-20, -20, 0}, {20, -20, 0}, {20, top, 0}, {-20, top, 0}).Build();
    object.AddComponent<engine::MeshRenderer>().material->color = color;
  };
  pane(6.0f, 0.0f, 20.0f, {0.1f, 0.1f, 0.6f, 1.0f});
  pane(5.0f, 25.0f, 0.0f, {0.95f, 0.9f, 0.3f, 1.0f});
  renderer.Draw(world);
  const engine::Texture picture = surface->ReadPixels();

  // The pure colours, far from the edge: the bright pane at the bottom centre, the dark one top.
  const glm::vec3 bright = PixelAt(picture, 32, 60), dark = PixelAt(picture, 32, 3);
  EXPECT_GT(glm::distance(bright, dark), 150.0f);
  EdgeShades shades;
  for (int y = 2; y < picture.height - 2; ++y) {
    bool sawBright = false, sawDark = false, sawBetween = false;
    for (int x = 2; x < picture.width - 2; ++x) {
      const float t = Between(PixelAt(picture, x, y), dark, bright);
      sawDark = sawDark || t < 0.05f;
      sawBright = sawBright || t > 0.95f;
      sawBetween = sawBetween || (t > 0.15f && t < 0.85f);
    }
    if (!(sawBright && sawDark)) continue;
    ++shades.edgeRows;
    shades.smoothedRows += sawBetween;
  }
  return shades;
}

TEST(EdgeSmoothing, ASlantedEdgeHasIntermediateShadesWithEitherWayAndStairStepsWithout) {
  struct Case {
    engine::AntiAliasing mode;
    bool smooth;
  };
  for (const Case& c : {Case{engine::AntiAliasing::PostProcess, true}, Case{engine::AntiAliasing::Multisample, true},
                        Case{engine::AntiAliasing::Off, false}}) {
    SCOPED_TRACE(std::string(engine::AntiAliasingName(c.mode)));
    const EdgeShades shades = MeasureSlantedEdge(c.mode);
    ASSERT_GT(shades.edgeRows, 20);
    if (c.smooth) EXPECT_GT(shades.smoothedRows, shades.edgeRows * 8 / 10) << shades.smoothedRows << " of " << shades.edgeRows;
    else EXPECT_EQ(shades.smoothedRows, 0);
  }
}

TEST(EdgeSmoothing, FewRasteriserThreadsDrawOnlyTheTilesAndManyTheWholeFrame) {
  using engine::EdgeSmoothingLayout;
  for (int threads : {1, 2, 4}) EXPECT_EQ(engine::ChooseEdgeSmoothingLayout(threads), EdgeSmoothingLayout::Tiles) << threads;
  for (int threads : {8, 15, 64})
    EXPECT_EQ(engine::ChooseEdgeSmoothingLayout(threads), EdgeSmoothingLayout::WholeFrame) << threads;
}

// The frame smoothed by the given layout: a plain frame buffer in, another one read back.
std::vector<std::uint8_t> Smooth(engine::EdgeSmoothingLayout layout, const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
  engine::GlSurface& surface = tctest::TestSurface();
  std::string error;
  auto pass = engine::EdgeSmoothingPass::Build(surface.api(), layout, &error);
  if (!pass) {
    ADD_FAILURE() << error;
    return {};
  }
  const tctest::SmoothingFrames frames(rgba.data(), size);
  pass->Draw(frames.frameBuffer, frames.frame, frames.target, size);
  std::vector<std::uint8_t> smoothed(rgba.size());
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, smoothed.data());
  return smoothed;
}

TEST(EdgeSmoothing, TilesGiveTheWholeFramesPictureUpToAFrameEdgeBetweenTiles) {
  // A slanted edge and a faint gradient on a frame whose last tile column and row are partial;
  // the edge ends in the partial tiles, where a missed tile would show.
  const glm::ivec2 size{61, 45};
  std::vector<std::uint8_t> rgba(static_cast<size_t>(size.x * size.y) * 4);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const bool bright = 2 * x + 3 * y > 150;
      std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<std::uint8_t>(bright ? 230 : 40 + x / 8);
      p[1] = static_cast<std::uint8_t>(bright ? 220 : 50);
      p[2] = static_cast<std::uint8_t>(bright ? 80 : 140);
      p[3] = 255;
    }
  const auto whole = Smooth(engine::EdgeSmoothingLayout::WholeFrame, rgba, size);
  const auto tiles = Smooth(engine::EdgeSmoothingLayout::Tiles, rgba, size);
  ASSERT_EQ(whole.size(), rgba.size());
  EXPECT_NE(whole, rgba) << "the edge was not smoothed";
  EXPECT_EQ(tiles, whole);
}

}  // namespace
