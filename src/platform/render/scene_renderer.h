#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/world.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_surface.h"
#include "platform/render/gpu_mesh_cache.h"
#include "platform/render/gpu_texture_cache.h"
#include "platform/render/shader_program.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/ui_pass.h"

namespace engine {

class BlobShadow;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;

// The light and colours every scene is drawn with.
struct SceneLook {
  glm::vec3 skyTop{0x8F / 255.0f, 0xD3 / 255.0f, 0xFF / 255.0f};
  glm::vec3 skyHorizon{0xDF / 255.0f, 0xF4 / 255.0f, 0xFF / 255.0f};
  glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f));  // the way the light travels
  glm::vec3 lightColor{1.0f, 0.97f, 0.9f};
  float ambient = 0.45f;
  glm::vec2 fogRange{40.0f, 110.0f};  // world distances where the haze starts and is full
  glm::vec3 labelOutline{0.12f, 0.14f, 0.2f};
};

// Draws a world's frame into a surface: the sky, then what the main camera sees, then the UI.
//
// Each frame collects the visible components (MeshRenderer with its MeshFilter, SpriteRenderer,
// TextMesh, ParticleSystem, BlobShadow) into a flat list of draw items, sorts it by a key (opaque
// by mesh, then the blob shadows, then transparent things back to front) and submits runs of
// items that share a mesh and a picture as one instanced draw. Materials give the colour and
// these optional parameters: vector "_SecondColor" (faces built with MeshTag::secondColor),
// float "_Glow" (0..1, light of its own), float "_GradientDepth" (the colour darkens to the
// second colour that far below the mesh's y = 0). An Animator on the renderer's object moves a
// figure mesh by its "Motion" (see FigurePart). GPU buffers follow the meshes' versions, so an
// unchanged mesh is never uploaded again.
class SceneRenderer : public FrameRenderer {
 public:
  // Needs the surface's context; throws std::runtime_error when a built-in shader fails.
  explicit SceneRenderer(GlSurface& surface);
  ~SceneRenderer() override;

  // Draws at the world device's screen size (the frame is resolved; presenting is the caller's).
  void Draw(World& world) override;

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
  int drawCalls() const { return drawCalls_; }
  // Mesh uploads since the renderer was made.
  std::uint64_t meshUploads() const { return meshes_.uploadCount(); }

 private:
  struct Instance;
  struct Item;
  struct Frame;
  struct Programs;
  enum class Drawn : std::uint8_t;

  void Collect(World& world, Frame& frame);
  void CollectObject(const GameObject& object, const glm::mat4& parentMatrix, Frame& frame);
  Drawn KindOf(const Component& component);
  void AddSprite(const SpriteRenderer& sprite, const glm::mat4& matrix, Frame& frame);
  void AddShadow(const BlobShadow& shadow, const glm::mat4& matrix, Frame& frame);
  void AddTextMesh(const TextMesh& text, const glm::mat4& matrix, Frame& frame);
  void AddParticles(const ParticleSystem& particles, const glm::mat4& matrix, Frame& frame);
  void DrawSky(const glm::mat4& viewProjection);
  void DrawItems(Frame& frame);
  void DrawText(Frame& frame);
  void BindInstances(size_t first);
  FontAtlas* Font();

  GlSurface& surface_;
  std::unique_ptr<Programs> programs_;
  GpuMeshCache meshes_;
  GpuTextureCache textures_;
  UiPass ui_;
  UiDrawList uiList_;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> sprites_;
  std::shared_ptr<FontAtlas> font_;
  bool fontFailed_ = false;
  TextLayout outlineLayout_, fillLayout_;
  std::shared_ptr<Mesh> groundQuad_, uprightQuad_, cube_;
  std::unique_ptr<Frame> frame_;
  std::unordered_map<std::type_index, Drawn> kinds_;
  unsigned emptyVertexArray_ = 0, instanceBuffer_ = 0;
  unsigned textVertexArray_ = 0, textBuffer_ = 0, textIndexBuffer_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
