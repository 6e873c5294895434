#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_renderer.h"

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

}  // namespace
