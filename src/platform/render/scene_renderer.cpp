#include "platform/render/scene_renderer.h"

#include "platform/render/gl_backend.h"

namespace engine {

SceneRenderer::SceneRenderer(GlSurface& surface) : SceneRenderer(std::make_unique<GlBackend>(surface)) {}

SceneRenderer::SceneRenderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::RegisterUiShader(std::string materialName, std::string fragmentSource, std::string* error) {
  return backend_->RegisterUiShader(materialName, fragmentSource, error);
}

void SceneRenderer::SetSpritePicture(const std::string& name, std::shared_ptr<const Texture> picture) {
  collector_.SetSpritePicture(name, std::move(picture));
}

void SceneRenderer::SetFont(std::shared_ptr<FontAtlas> font) { collector_.SetFont(std::move(font)); }

void SceneRenderer::Draw(World& world) {
  const glm::ivec2 size(world.device().screenWidth, world.device().screenHeight);
  // A frame that loads a scene is slow anyway: all of the scene's shaders are compiled with it.
  if (world.scenesLoaded() != scenesSeen_) {
    scenesSeen_ = world.scenesLoaded();
    backend_->WarmUpNextFrame();
  }
  backend_->BeginFrame(size, look.skyHorizon);
  collector_.Collect(world, size, look, frame_);
  backend_->DrawScene(frame_, look);
  if (uiSource) {
    uiList_.Clear();
    uiSource(world, uiList_);
    backend_->DrawUi(uiList_, size);
  }
  backend_->EndFrame();
}

}  // namespace engine
