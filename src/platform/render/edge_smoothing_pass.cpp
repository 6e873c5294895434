#include "platform/render/edge_smoothing_pass.h"

#include "platform/render/cover_triangle.h"
#include "platform/render/gl.h"

namespace engine {
namespace {

// Pixels on a side of the tiles that are smoothed or left alone as a whole.
constexpr int kTile = 8;
// The most rasteriser threads on which drawing only the tiles with edges pays.
constexpr int kMaxThreadsForTiles = 4;

constexpr const char* kLuma = R"(
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
)";

// A tile's pixels read the tile and a border of one pixel. When the brightness of all of that
// spans less than the smoothing's threshold for its darkest pixel, no pixel of the tile passes
// the threshold for its own neighbourhood: the tile is left as it is.
constexpr const char* kFinderFragment = R"(
uniform sampler2D uFrame;
out vec4 edge;

void main() {
  ivec2 first = ivec2(gl_FragCoord.xy) * kTile - 1;
  ivec2 last = textureSize(uFrame, 0) - 1;
  float lumaMin = 1.0, lumaMax = 0.0;
  for (int y = 0; y < kTile + 2; ++y)
    for (int x = 0; x < kTile + 2; ++x) {
      float luma = Luma(texelFetch(uFrame, clamp(first + ivec2(x, y), ivec2(0), last), 0).rgb);
      lumaMin = min(lumaMin, luma);
      lumaMax = max(lumaMax, luma);
    }
  edge = vec4(lumaMax - lumaMin < max(0.04, lumaMin * 0.125) ? 0.0 : 1.0);
}
)";

// A point the size of a tile for each tile; a tile without an edge moves off the screen, so
// none of its pixels is shaded.
constexpr const char* kTileVertex = R"(
uniform sampler2D uTiles;
uniform vec2 uFrameSize;

void main() {
  int columns = textureSize(uTiles, 0).x;
  ivec2 tile = ivec2(gl_VertexID % columns, gl_VertexID / columns);
  bool edge = texelFetch(uTiles, tile, 0).r > 0.5;
  // A point is dropped when its centre leaves the screen: the last tiles are pulled back inside.
  vec2 centre = min(vec2(tile * kTile) + 0.5 * float(kTile), uFrameSize - 0.5 * float(kTile));
  gl_Position = vec4(edge ? centre / uFrameSize * 2.0 - 1.0 : vec2(-2.0), 0.0, 1.0);
  gl_PointSize = float(kTile);
}
)";

// Finds the edge from the brightness of the four diagonal neighbours, then averages two and four
// bilinear taps along it; the wider average is kept unless it strays out of the neighbourhood's
// brightness range (it then crossed another edge).
constexpr const char* kSmootherFragment = R"(
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;

void main() {
  // The neighbourhood read texel by texel: unfiltered reads cost a software rasteriser far less.
  ivec2 texel = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uFrame, 0) - 1;
  vec3 middle = texelFetch(uFrame, texel, 0).rgb;
  float lumaNW = Luma(texelFetch(uFrame, clamp(texel + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float lumaNE = Luma(texelFetch(uFrame, clamp(texel + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float lumaSW = Luma(texelFetch(uFrame, clamp(texel + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float lumaSE = Luma(texelFetch(uFrame, clamp(texel + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float lumaM = Luma(middle);
  float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  if (lumaMax - lumaMin < max(0.04, lumaMax * 0.125)) {
    fragColor = vec4(middle, 1.0);
    return;
  }
  vec2 direction = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(direction.x), abs(direction.y)) + reduce);
  direction = clamp(direction * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 near = 0.5 * (texture(uFrame, uv + direction * (1.0 / 3.0 - 0.5)).rgb +
                     texture(uFrame, uv + direction * (2.0 / 3.0 - 0.5)).rgb);
  vec3 wide = near * 0.5 + 0.25 * (texture(uFrame, uv - direction * 0.5).rgb + texture(uFrame, uv + direction * 0.5).rgb);
  float lumaWide = Luma(wide);
  fragColor = vec4(lumaWide < lumaMin || lumaWide > lumaMax ? near : wide, 1.0);
}
)";

}  // namespace

EdgeSmoothingLayout ChooseEdgeSmoothingLayout(int threads) {
  // Measured on the level frame: tiles save 1-2 ms on 2 and 4 threads, lose 1-2 ms on 8 and 15.
  return threads <= kMaxThreadsForTiles ? EdgeSmoothingLayout::Tiles : EdgeSmoothingLayout::WholeFrame;
}

std::unique_ptr<EdgeSmoothingPass> EdgeSmoothingPass::Build(GlApi api, EdgeSmoothingLayout layout, std::string* error) {
  const std::string common = "const int kTile = " + std::to_string(kTile) + ";\n" + kLuma;
  if (layout == EdgeSmoothingLayout::WholeFrame) {
    auto smoother =
        ShaderProgram::Build(api, "edge smoothing", common + kCoverTriangleVertex, common + kSmootherFragment, error);
    if (!smoother) return nullptr;
    return std::unique_ptr<EdgeSmoothingPass>(new EdgeSmoothingPass(api, nullptr, std::move(smoother)));
  }
  // GL promises points of one pixel only; every renderer met so far draws them far larger.
  GLfloat pointSizes[2] = {1.0f, 1.0f};
  glGetFloatv(api == GlApi::Es30 ? GL_ALIASED_POINT_SIZE_RANGE : GL_POINT_SIZE_RANGE, pointSizes);
  if (pointSizes[1] < static_cast<float>(kTile)) {
    if (error) *error = "edge smoothing: points of " + std::to_string(kTile) + " pixels are not drawn here (at most " +
                        std::to_string(static_cast<int>(pointSizes[1])) + ")";
    return nullptr;
  }
  auto finder = ShaderProgram::Build(api, "edge finder", kCoverTriangleVertex, common + kFinderFragment, error);
  if (!finder) return nullptr;
  auto smoother = ShaderProgram::Build(api, "edge smoothing", common + kTileVertex, common + kSmootherFragment, error);
  if (!smoother) return nullptr;
  return std::unique_ptr<EdgeSmoothingPass>(new EdgeSmoothingPass(api, std::move(finder), std::move(smoother)));
}

EdgeSmoothingPass::EdgeSmoothingPass(GlApi api, std::unique_ptr<ShaderProgram> finder, std::unique_ptr<ShaderProgram> smoother)
    : api_(api),
      finder_(std::move(finder)),
      smoother_(std::move(smoother)),
      finderFrame_(finder_ ? finder_->Location("uFrame") : -1),
      smootherFrame_(smoother_->Location("uFrame")),
      smootherTexel_(smoother_->Location("uTexel")),
      smootherTiles_(smoother_->Location("uTiles")),
      smootherFrameSize_(smoother_->Location("uFrameSize")) {
  glGenVertexArrays(1, &vertexArray_);
}

EdgeSmoothingPass::~EdgeSmoothingPass() {
  FreeTiles();
  glDeleteVertexArrays(1, &vertexArray_);
}

void EdgeSmoothingPass::Draw(unsigned frameBuffer, unsigned frameTexture, unsigned target, glm::ivec2 size) {
  // First: making the tiles binds a texture of its own.
  if (finder_ && size != frameSize_) MakeTiles(size);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(vertexArray_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frameTexture);
  if (finder_) {
    DrawTiles(frameBuffer, target, size);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    smoother_->Use();
    glUniform1i(smootherFrame_, 0);
    glUniform2f(smootherTexel_, 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
}

void EdgeSmoothingPass::DrawTiles(unsigned frameBuffer, unsigned target, glm::ivec2 size) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);

  glBindFramebuffer(GL_FRAMEBUFFER, tileFbo_);
  glViewport(0, 0, tileCount_.x, tileCount_.y);
  finder_->Use();
  glUniform1i(finderFrame_, 0);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size.x, size.y);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, tileTexture_);
  smoother_->Use();
  glUniform1i(smootherFrame_, 0);
  glUniform1i(smootherTiles_, 1);
  glUniform2f(smootherTexel_, 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
  glUniform2f(smootherFrameSize_, static_cast<float>(size.x), static_cast<float>(size.y));
  // GLES always takes a point's size from its shader; desktop GL only when asked to.
  if (api_ == GlApi::Core33) glEnable(GL_PROGRAM_POINT_SIZE);
  glDrawArrays(GL_POINTS, 0, tileCount_.x * tileCount_.y);
  if (api_ == GlApi::Core33) glDisable(GL_PROGRAM_POINT_SIZE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void EdgeSmoothingPass::MakeTiles(glm::ivec2 size) {
  FreeTiles();
  frameSize_ = size;
  tileCount_ = (size + kTile - 1) / kTile;
  glGenTextures(1, &tileTexture_);
  glBindTexture(GL_TEXTURE_2D, tileTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tileCount_.x, tileCount_.y, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &tileFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, tileFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tileTexture_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void EdgeSmoothingPass::FreeTiles() {
  glDeleteFramebuffers(1, &tileFbo_);
  glDeleteTextures(1, &tileTexture_);
  tileFbo_ = tileTexture_ = 0;
  frameSize_ = tileCount_ = glm::ivec2(0);
}

}  // namespace engine
