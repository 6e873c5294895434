#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_surface.h"
#include "platform/render/shader_program.h"

namespace engine {

// Copies a finished frame's colour texture onto the window with one triangle over the screen. A
// software renderer's own copy between frame buffers (a blit) builds shaders of its own afresh in
// every run, about 40 ms before the first frame shows; this one it keeps in its shader cache.
class FrameCopy {
 public:
  // nullptr with the compiler's log in error when the shader fails.
  static std::unique_ptr<FrameCopy> Build(GlApi api, std::string* error);
  ~FrameCopy();
  FrameCopy(const FrameCopy&) = delete;
  FrameCopy& operator=(const FrameCopy&) = delete;

  // Draws the frame texture (frameSize) over the bound draw frame buffer of the target size:
  // texel for pixel when the sizes agree, filtered when they differ. Leaves blending, depth,
  // culling and scissoring off.
  void Draw(unsigned frameTexture, glm::ivec2 frameSize, glm::ivec2 target);

 private:
  explicit FrameCopy(std::unique_ptr<ShaderProgram> program);

  std::unique_ptr<ShaderProgram> program_;
  int frame_ = -1, toUv_ = -1;
  unsigned vertexArray_ = 0;
};

}  // namespace engine
