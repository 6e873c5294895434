#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_surface.h"
#include "platform/render/render_backend.h"
#include "platform/render/scene_collector.h"
#include "platform/render/scene_frame.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"

namespace engine {

// Draws a world's frame: the sky, then what the main camera sees, then the UI. The collector
// works out the sorted batches without a GPU (see SceneCollector); the backend draws them.
class SceneRenderer : public FrameRenderer {
 public:
  // On the surface's GL; throws std::runtime_error when a built-in shader fails.
  explicit SceneRenderer(GlSurface& surface);
  explicit SceneRenderer(std::unique_ptr<RenderBackend> backend);
  ~SceneRenderer() override;

  // Draws at the world device's screen size (the frame is resolved; presenting is the caller's).
  void Draw(World& world) override;
  // After a frame that loaded a scene, draws the warm-up (see RenderBackend::WarmUpNextFrame).
  void FrameShown() override { backend_->FrameShown(); }

  // Fills the UI drawn over the scene each frame; empty: no UI.
  std::function<void(const World&, UiDrawList&)> uiSource;
  // The fragment shader for UI commands whose material has that name (see UiPass for its inputs).
  bool RegisterUiShader(std::string materialName, std::string fragmentSource, std::string* error = nullptr);
  // The picture a SpriteRenderer of that sprite name shows (without one: its plain colour).
  void SetSpritePicture(const std::string& name, std::shared_ptr<const Texture> picture);
  // The font 3D text labels are drawn with (shared with the UI, say); without one the renderer
  // opens the default font on the first label.
  void SetFont(std::shared_ptr<FontAtlas> font);

  SceneLook look;

  // Draw calls of the last frame.
  int drawCalls() const { return backend_->drawCalls(); }
  // Mesh uploads since the renderer was made.
  std::uint64_t meshUploads() const { return backend_->meshUploads(); }
  // Shader programs compiled since the renderer was made: each on its first use, and every one a
  // scene can use in the frame that loads it.
  std::uint64_t programsBuilt() const { return backend_->programsBuilt(); }
  // What the last frame's scene was made of.
  const SceneFrame& lastFrame() const { return frame_; }

 private:
  std::unique_ptr<RenderBackend> backend_;
  SceneCollector collector_;
  SceneFrame frame_;
  UiDrawList uiList_;
  std::uint64_t scenesSeen_ = 0;
};

}  // namespace engine
