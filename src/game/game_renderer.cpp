/*
 * Prepares everything the game draws with in one constructor, so a UI shader that does not
 * register stops the start with its name and error instead of surfacing during play.
 */
#include "game/game_renderer.h"

#include <memory>
#include <stdexcept>

#include "game/templates/gate_template.h"
#include "game/templates/spotlight_shaders.h"
#include "platform/render/font_atlas.h"

namespace tc {

GameRenderer::GameRenderer(engine::GlSurface& surface, const engine::Resources& resources)
    : painter_(resources.PathOf("ui")), scene_(surface) {
  scene_.SetFont(std::make_shared<engine::FontAtlas>());
  scene_.SetSpritePicture(kGatePanelSprite, GatePanelPicture());
  // The callback captures this, so the renderer must stay at one address; the deleted copy
  // operations keep it there.
  scene_.uiSource = [this](const engine::World& world, engine::UiDrawList& list) { painter_.Paint(world, list); };
  for (const UiShader& shader : SpotlightShaders()) {
    std::string error;
    if (!scene_.RegisterUiShader(shader.materialName, shader.fragmentSource, &error))
      throw std::runtime_error("UI shader " + shader.materialName + ": " + error);
  }
}

}  // namespace tc
