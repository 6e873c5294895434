#pragma once
#include "platform/core/resources.h"
#include "platform/render/gl_surface.h"
#include "platform/render/scene_renderer.h"
#include "platform/ui/ui_painter.h"

namespace tc {

// What both front ends draw the game with, on one surface: the scene renderer with the game's
// font for the 3D labels, and the screens' UI painted over the scene from the pictures in the
// assets' "ui" folder. Throws std::runtime_error when a shader or the font fails.
class GameRenderer {
 public:
  GameRenderer(engine::GlSurface& surface, const engine::Resources& resources);
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  // The world's frame renderer (World::SetRenderer).
  engine::SceneRenderer& scene() { return scene_; }

 private:
  engine::UiPainter painter_;
  engine::SceneRenderer scene_;
};

}  // namespace tc
