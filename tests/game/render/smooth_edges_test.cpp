#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "crowd/amount_effector.h"
#include "crowd/soldiers_parent.h"
#include "game/render/level_scene.h"
#include "game/templates/gate_template.h"
#include "platform/render/camera.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_renderer.h"

// Edges in frames of the first level, drawn each way of anti-aliasing: where a gate's frame or a
// soldier meets the grass, smoothed edges show shades between the two sides, unsmoothed ones
// step straight from one to the other.

namespace tctest {
namespace {

glm::vec3 PixelAt(const engine::Texture& picture, glm::ivec2 p) {
  const size_t i = (static_cast<size_t>(p.y) * static_cast<size_t>(picture.width) + static_cast<size_t>(p.x)) * 4;
  return glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
}

// Where rows and columns of a rectangle cross from one colour to the other, and how many of those
// crossings pass through a shade between the two.
struct EdgeShades {
  int crossings = 0;
  int smoothed = 0;
};

// In [low, high) (rows from the top). A pixel is of a side within 15 % of the way between the
// colours, a shade between further along; either lies on the way from one to the other, so that
// some third colour (a shadow, a shaded face) breaks a crossing instead. A crossing spans at most
// four pixels.
EdgeShades MeasureEdge(const engine::Texture& picture, glm::ivec2 low, glm::ivec2 high, glm::vec3 from, glm::vec3 to) {
  const glm::vec3 way = to - from;
  EdgeShades shades;
  auto line = [&](glm::ivec2 start, glm::ivec2 step, int length) {
    int lastSide = -1, lastAt = 0;
    bool between = false;
    for (int i = 0; i < length; ++i) {
      const glm::vec3 c = PixelAt(picture, start + step * i);
      const float t = glm::dot(c - from, way) / glm::dot(way, way);
      if (glm::distance(c, from + way * t) > 0.2f * glm::length(way)) {
        lastSide = -1;
        continue;
      }
      const int side = t < 0.15f ? 0 : t > 0.85f ? 1 : -1;
      if (side < 0) {
        between = true;
        continue;
      }
      if (lastSide >= 0 && side != lastSide && i - lastAt <= 4) {
        ++shades.crossings;
        shades.smoothed += between;
      }
      lastSide = side;
      lastAt = i;
      between = false;
    }
  };
  for (int y = low.y; y < high.y; ++y) line({low.x, y}, {1, 0}, high.x - low.x);
  for (int x = low.x; x < high.x; ++x) line({x, low.y}, {0, 1}, high.y - low.y);
  return shades;
}

template <class Score>
glm::vec3 Best(const engine::Texture& picture, glm::ivec2 low, glm::ivec2 high, Score&& score) {
  glm::vec3 best = PixelAt(picture, low);
  for (int y = low.y; y < high.y; ++y)
    for (int x = low.x; x < high.x; ++x)
      if (score(PixelAt(picture, {x, y})) > score(best)) best = PixelAt(picture, {x, y});
  return best;
}
glm::vec3 Brightest(const engine::Texture& picture, glm::ivec2 low, glm::ivec2 high) {
  return Best(picture, low, high, [](glm::vec3 c) { return c.r + c.g + c.b; });
}
glm::vec3 Bluest(const engine::Texture& picture, glm::ivec2 low, glm::ivec2 high) {
  return Best(picture, low, high, [](glm::vec3 c) { return c.b - c.r; });
}

// The first level on a surface of its own that smooths edges one way: a gate tilted so that its
// frame crosses the pixels at a slant, and one soldier of the crowd alone on the grass.
struct LevelEdges {
  static constexpr glm::ivec2 kScreen{540, 960};

  explicit LevelEdges(engine::AntiAliasing mode) : scene(0, kScreen) {
    PrepareOffscreenDrawing();
    engine::GlSurfaceSettings settings;
    settings.videoDriver = "offscreen";
    settings.antiAliasing = mode;
    settings.width = kScreen.x;
    settings.height = kScreen.y;
    std::string error;
    surface = engine::GlSurface::Create(settings, &error);
    if (!surface) throw std::runtime_error(error);
    renderer = std::make_unique<engine::SceneRenderer>(*surface);
    renderer->SetSpritePicture(tc::kGatePanelSprite, tc::GatePanelPicture());

    gate = &scene.world().FindObjectOfType<tc::AmountEffector>()->transform();
    gate->SetRotation(glm::angleAxis(glm::radians(12.0f), glm::vec3(0, 0, 1)) * gate->rotation());
    engine::Transform& crowd = scene.world().FindObjectOfType<tc::SoldiersParent>()->transform();
    soldier = &crowd.GetChild(0);
    // Halfway from the crowd to the gate, on the grass.
    glm::vec3 onTheGrass = glm::mix(crowd.position(), gate->position(), 0.5f);
    onTheGrass.y = 0.0f;
    soldier->SetPosition(onTheGrass);
    renderer->Draw(scene.world());
    picture = surface->ReadPixels();
    // Frames a person can look at, when asked for.
    if (const char* folder = std::getenv("TC_FRAME_DIR"))
      engine::SavePng(picture, (std::filesystem::path(folder) / ("edges_" + std::string(engine::AntiAliasingName(mode)) + ".png")).string());
  }

  // Where a world point shows in the picture (rows from the top).
  glm::ivec2 OnPicture(glm::vec3 world) {
    const engine::Camera& camera = *engine::Camera::Main(scene.world());
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    return {static_cast<int>(screen.x), camera.pixelHeight() - 1 - static_cast<int>(screen.y)};
  }

  LevelScene scene;
  std::unique_ptr<engine::GlSurface> surface;
  std::unique_ptr<engine::SceneRenderer> renderer;
  engine::Transform* gate = nullptr;
  engine::Transform* soldier = nullptr;
  engine::Texture picture;
};

TEST(SmoothEdges, AGatesFrameAndAFigureOnTheGrassShowShadesBetweenWhenSmoothedAndNoneWithout) {
  struct Case {
    engine::AntiAliasing mode;
    bool smooth;
  };
  for (const Case& c : {Case{engine::AntiAliasing::PostProcess, true}, Case{engine::AntiAliasing::Multisample, true},
                        Case{engine::AntiAliasing::Off, false}}) {
    SCOPED_TRACE(std::string(engine::AntiAliasingName(c.mode)));
    LevelEdges level(c.mode);
    ASSERT_EQ(level.surface->antiAliasing(), c.mode);
    const engine::Texture& picture = level.picture;
    // The left half of the gate's bar, below its label, against the grass beside the gate.
    const glm::ivec2 gate = level.OnPicture(level.gate->position());
    const glm::ivec2 barLow = gate + glm::ivec2(-130, -90), barHigh = gate + glm::ivec2(-60, -30);
    const EdgeShades bar = MeasureEdge(picture, barLow, barHigh, PixelAt(picture, gate + glm::ivec2(-200, -60)),
                                       Brightest(picture, barLow, barHigh));
    // The soldier's body against the grass around it.
    const glm::ivec2 feet = level.OnPicture(level.soldier->position());
    const glm::ivec2 figureLow = feet + glm::ivec2(-25, -30), figureHigh = feet + glm::ivec2(25, 12);
    const EdgeShades figure = MeasureEdge(picture, figureLow, figureHigh, PixelAt(picture, figureHigh - 1),
                                          Bluest(picture, figureLow, figureHigh));
    for (const auto& [name, shades] : {std::pair{"gate's bar", bar}, std::pair{"figure", figure}}) {
      SCOPED_TRACE(name);
      ASSERT_GE(shades.crossings, 10);
      // Slanted and curved edges pass through shades between almost everywhere when smoothed;
      // where they run along the pixels' rows or columns there is nothing to smooth.
      if (c.smooth) EXPECT_GE(shades.smoothed * 2, shades.crossings) << shades.smoothed << " of " << shades.crossings;
      else EXPECT_EQ(shades.smoothed, 0) << shades.smoothed << " of " << shades.crossings;
    }
  }
}

}  // namespace
}  // namespace tctest
