#include "game/game_renderer.h"

#include "platform/render/font_atlas.h"

namespace tc {

std::unique_ptr<engine::SceneRenderer> MakeGameRenderer(engine::GlSurface& surface) {
  auto renderer = std::make_unique<engine::SceneRenderer>(surface);
  renderer->SetFont(std::make_shared<engine::FontAtlas>());
  return renderer;
}

}  // namespace tc
