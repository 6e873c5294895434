#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_surface.h"
#include "platform/render/gpu_mesh_cache.h"
#include "platform/render/gpu_texture_cache.h"
#include "platform/render/render_backend.h"
#include "platform/render/ui_pass.h"
#include "platform/render/warm_up_frame.h"

namespace engine {

// The backend on GL 3.3 core or GLES 3.0 (the surface's API): each scene shader compiled and its
// uniforms looked up once, on its first draw, instance buffers refilled each frame, GPU copies of
// meshes and pictures that follow their versions.
class GlBackend final : public RenderBackend {
 public:
  // Needs the surface's context; throws std::runtime_error when a built-in shader fails.
  explicit GlBackend(GlSurface& surface);
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  void BeginFrame(glm::ivec2 size, glm::vec3 clearColor) override;
  void DrawScene(const SceneFrame& frame, const SceneLook& look) override;
  void DrawUi(const UiDrawList& list, glm::ivec2 size) override;
  void EndFrame() override;
  bool RegisterUiShader(const std::string& materialName, const std::string& fragmentSource,
                        std::string* error) override;
  void WarmUpNextFrame() override { warmUpDue_ = true; }
  void FrameShown() override;
  int drawCalls() const override { return drawCalls_; }
  std::uint64_t programsBuilt() const override;
  std::uint64_t meshUploads() const override { return meshes_.uploadCount(); }

 private:
  struct Programs;
  // Uses the batch's program, its uniforms set for this scene draw.
  const ShaderProgram& UseProgramFor(const DrawBatch& batch, const SceneFrame& frame, const SceneLook& look);
  void DrawSceneParts(const SceneFrame& frame, const SceneLook& look);
  const WarmUpFrame& WarmUp();
  void DrawSky(const SceneFrame& frame, const SceneLook& look);
  void DrawBatches(const SceneFrame& frame, const SceneLook& look);
  void DrawText(const SceneFrame& frame);

  GlSurface& surface_;
  std::unique_ptr<Programs> programs_;
  GpuMeshCache meshes_;
  GpuTextureCache textures_;
  UiPass ui_;
  unsigned emptyVertexArray_ = 0;
  unsigned textVertexArray_ = 0, textBuffer_ = 0, textIndexBuffer_ = 0;
  std::vector<const GpuMesh*> frameMeshes_;  // the GPU copies of the frame's meshes
  int drawCalls_ = 0;
  std::uint64_t sceneDraws_ = 0;
  std::unique_ptr<WarmUpFrame> warmUp_;
  bool warmUpDue_ = false;
};

}  // namespace engine
