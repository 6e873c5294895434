#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_surface.h"
#include "platform/render/shader_program.h"

namespace engine {

// One full-screen pass that smooths a frame's edges: where the brightness of a pixel's corners
// differs enough, it blends along the edge's direction; flat areas are copied as they are. Reads
// a frame's colour texture and writes into the bound frame buffer of the same size.
class EdgeSmoothingPass {
 public:
  // nullptr with the compiler's log in error when its shader fails.
  static std::unique_ptr<EdgeSmoothingPass> Build(GlApi api, std::string* error);
  ~EdgeSmoothingPass();
  EdgeSmoothingPass(const EdgeSmoothingPass&) = delete;
  EdgeSmoothingPass& operator=(const EdgeSmoothingPass&) = delete;

  void Draw(unsigned frameTexture, glm::ivec2 size) const;

 private:
  explicit EdgeSmoothingPass(std::unique_ptr<ShaderProgram> program);

  std::unique_ptr<ShaderProgram> program_;
  int texel_ = -1, frame_ = -1;
  unsigned vertexArray_ = 0;
};

}  // namespace engine
