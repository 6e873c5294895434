#include "platform/render/frame_copy.h"

#include "platform/render/cover_triangle.h"
#include "platform/render/gl.h"

namespace engine {
namespace {

constexpr const char* kCopyFragment = R"(
uniform sampler2D uFrame;
uniform vec2 uToUv;  // 1 / the target's size
out vec4 fragColor;
void main() { fragColor = texture(uFrame, gl_FragCoord.xy * uToUv); }
)";

}  // namespace

std::unique_ptr<FrameCopy> FrameCopy::Build(GlApi api, std::string* error) {
  auto program = ShaderProgram::Build(api, "frame copy", kCoverTriangleVertex, kCopyFragment, error);
  if (!program) return nullptr;
  return std::unique_ptr<FrameCopy>(new FrameCopy(std::move(program)));
}

FrameCopy::FrameCopy(std::unique_ptr<ShaderProgram> program)
    : program_(std::move(program)), frame_(program_->Location("uFrame")), toUv_(program_->Location("uToUv")) {
  glGenVertexArrays(1, &vertexArray_);
}

FrameCopy::~FrameCopy() { glDeleteVertexArrays(1, &vertexArray_); }

void FrameCopy::Draw(unsigned frameTexture, glm::ivec2 frameSize, glm::ivec2 target) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frameTexture);
  // Sampled at texel centres, nearest is the texel itself; a window of another size is scaled.
  const GLint filter = frameSize == target ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  program_->Use();
  glUniform1i(frame_, 0);
  glUniform2f(toUv_, 1.0f / static_cast<float>(target.x), 1.0f / static_cast<float>(target.y));
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
