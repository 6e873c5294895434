#pragma once
#include <memory>

#include "platform/render/gl_surface.h"
#include "platform/render/scene_renderer.h"

namespace tc {

// The renderer both front ends draw the game with, on the given surface: the scene renderer with
// the game's font for the 3D labels. Throws std::runtime_error when a shader or the font fails.
std::unique_ptr<engine::SceneRenderer> MakeGameRenderer(engine::GlSurface& surface);

}  // namespace tc
