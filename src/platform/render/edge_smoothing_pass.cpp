#include "platform/render/edge_smoothing_pass.h"

#include "platform/render/gl.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Finds the edge from the brightness of the four diagonal neighbours, then averages two and four
// bilinear taps along it; the wider average is kept unless it strays out of the neighbourhood's
// brightness range (it then crossed another edge).
constexpr const char* kFragment = R"(
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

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

std::unique_ptr<EdgeSmoothingPass> EdgeSmoothingPass::Build(GlApi api, std::string* error) {
  auto program = ShaderProgram::Build(api, "edge smoothing", kVertex, kFragment, error);
  if (!program) return nullptr;
  return std::unique_ptr<EdgeSmoothingPass>(new EdgeSmoothingPass(std::move(program)));
}

EdgeSmoothingPass::EdgeSmoothingPass(std::unique_ptr<ShaderProgram> program)
    : program_(std::move(program)), texel_(program_->Location("uTexel")), frame_(program_->Location("uFrame")) {
  glGenVertexArrays(1, &vertexArray_);
}

EdgeSmoothingPass::~EdgeSmoothingPass() { glDeleteVertexArrays(1, &vertexArray_); }

void EdgeSmoothingPass::Draw(unsigned frameTexture, glm::ivec2 size) const {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.x, size.y);
  program_->Use();
  glUniform2f(texel_, 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
  glUniform1i(frame_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frameTexture);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine
