#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/scene_frame.h"
#include "platform/render/ui_draw_list.h"

namespace engine {

// The GPU side of drawing a frame: it takes what the collector worked out and the UI's draw list
// and turns them into draws. Everything above it is the same for every GPU API.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Starts a frame of that size cleared to the colour (depth cleared too).
  virtual void BeginFrame(glm::ivec2 size, glm::vec3 clearColor) = 0;
  // Brings its copies of the frame's meshes up to date, draws the scene's batches in order with
  // the sky after the opaque ones, then its 3D labels.
  virtual void DrawScene(const SceneFrame& frame, const SceneLook& look) = 0;
  // Draws the UI over the frame, in command order.
  virtual void DrawUi(const UiDrawList& list, glm::ivec2 size) = 0;
  // Ends the frame (showing it or reading it back is the surface's business).
  virtual void EndFrame() = 0;

  // The fragment shader for UI commands whose material has that name; false with the reason.
  virtual bool RegisterUiShader(const std::string& materialName, const std::string& fragmentSource,
                                std::string* error) = 0;

  // The next frame loads a scene: once it is shown, every shader and state the scene and the UI
  // can take is drawn (with nothing to see), so that none is first compiled in the middle of play.
  virtual void WarmUpNextFrame() = 0;
  // The last frame is on the screen.
  virtual void FrameShown() = 0;

  // Draw calls since the frame began.
  virtual int drawCalls() const = 0;
  // Mesh uploads since the backend was made.
  virtual std::uint64_t meshUploads() const = 0;
  // Shader programs compiled since the backend was made.
  virtual std::uint64_t programsBuilt() const = 0;
};

}  // namespace engine
