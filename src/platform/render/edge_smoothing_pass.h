#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_surface.h"
#include "platform/render/shader_program.h"

namespace engine {

// How the smoothing covers the frame. A software rasteriser shades every pixel a draw covers,
// whatever the shader's branches: on few threads it pays to copy the frame and draw again only
// the tiles that hold an edge. That needs the tiles found first, a wait in mid-frame that many
// threads lose more to than they save, so there one draw over the whole frame is cheaper.
enum class EdgeSmoothingLayout { WholeFrame, Tiles };

// The layout for a rasteriser with this many threads (a software one has one a usable CPU:
// see UsableCpus).
EdgeSmoothingLayout ChooseEdgeSmoothingLayout(int threads);

// One pass that smooths a frame's edges: where the brightness of a pixel's corners differs
// enough, it blends along the edge's direction; flat areas stay as they are.
class EdgeSmoothingPass {
 public:
  // nullptr with the compiler's log in error when a shader fails.
  static std::unique_ptr<EdgeSmoothingPass> Build(GlApi api, EdgeSmoothingLayout layout, std::string* error);
  ~EdgeSmoothingPass();
  EdgeSmoothingPass(const EdgeSmoothingPass&) = delete;
  EdgeSmoothingPass& operator=(const EdgeSmoothingPass&) = delete;

  // Writes the frame (a frame buffer and its colour texture) smoothed into the target frame
  // buffer of the same size, which is left bound.
  void Draw(unsigned frameBuffer, unsigned frameTexture, unsigned target, glm::ivec2 size);

 private:
  EdgeSmoothingPass(GlApi api, std::unique_ptr<ShaderProgram> finder, std::unique_ptr<ShaderProgram> smoother);
  void DrawTiles(unsigned frameBuffer, unsigned target, glm::ivec2 size);
  void MakeTiles(glm::ivec2 size);
  void FreeTiles();

  GlApi api_;
  // No finder for the whole frame.
  std::unique_ptr<ShaderProgram> finder_, smoother_;
  int finderFrame_ = -1, smootherFrame_ = -1, smootherTexel_ = -1, smootherTiles_ = -1, smootherFrameSize_ = -1;
  unsigned vertexArray_ = 0;
  // One texel a tile of the frame: whether it may hold an edge.
  glm::ivec2 frameSize_{0}, tileCount_{0};
  unsigned tileFbo_ = 0, tileTexture_ = 0;
};

}  // namespace engine
