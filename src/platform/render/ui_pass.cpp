#include "platform/render/ui_pass.h"

#include "platform/render/gl.h"

#include <stdexcept>

#include "platform/core/log.h"

namespace engine {
namespace {

// Maps pixels to clip space: on a screen 1080 wide, x = 270 gives 270 / 1080 * 2 - 1 = -0.5. Both
// axes keep their direction, since clip space also starts at the lower left. The locations must
// match the attribute setup in the constructor.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vScreen;
void main() {
  vUv = aUv;
  vColor = aColor;
  vScreen = aPosition;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

UiPass::UiPass(GlApi api) : api_(api) {
  std::string error;
  auto plain = ShaderProgram::Build(api, "ui", kUiVertex, kUiPlainFragment, &error);
  if (!plain) throw std::runtime_error(error);
  plain_ = Link(std::move(plain));
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  constexpr GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteVertexArrays(1, &vertexArray_);
  const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
  glDeleteBuffers(2, buffers);
}

bool UiPass::RegisterShader(const std::string& materialName, const std::string& fragmentSource, std::string* error) {
  std::string log;
  auto program = ShaderProgram::Build(api_, "ui material " + materialName, kUiVertex, fragmentSource, &log);
  if (!program) {
    LogError(log);
    if (error) *error = log;
    return false;
  }
  registered_[materialName] = Link(std::move(program));
  ++programsBuilt_;
  return true;
}

std::vector<std::string> UiPass::materialNames() const {
  std::vector<std::string> names;
  for (const auto& [name, program] : registered_) names.push_back(name);
  return names;
}

UiPass::Program UiPass::Link(std::unique_ptr<ShaderProgram> built) {
  Program linked{.program = std::move(built)};
  const ShaderProgram& program = *linked.program;
  linked.screenSize = program.Location("uScreenSize");
  linked.texture = program.Location("uTexture");
  GLint count = 0;
  glGetProgramiv(program.id(), GL_ACTIVE_UNIFORMS, &count);
  char name[128];
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program.id(), static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
    const int location = program.Location(name);
    if (location != linked.screenSize && location != linked.texture)
      linked.parameters.push_back({.name = name, .type = type, .location = location});
  }
  return linked;
}

const UiPass::Program& UiPass::ProgramFor(const UiDrawCommand& command) const {
  if (!command.material) return plain_;
  const auto found = registered_.find(command.material->name());
  return found == registered_.end() ? plain_ : found->second;
}

void UiPass::SetMaterialUniforms(const Program& program, const Material& material) {
  for (const Program::Parameter& parameter : program.parameters) {
    const std::string& name = parameter.name;
    if (!material.HasProperty(name)) continue;
    const GLint location = parameter.location;
    const glm::vec4 v = material.GetVector(name);
    switch (parameter.type) {
      case GL_FLOAT: glUniform1f(location, material.GetFloat(name)); break;
      case GL_FLOAT_VEC2: glUniform2f(location, v.x, v.y); break;
      case GL_FLOAT_VEC3: glUniform3f(location, v.x, v.y, v.z); break;
      case GL_FLOAT_VEC4: glUniform4f(location, v.x, v.y, v.z, v.w); break;
      default: break;
    }
  }
}

int UiPass::Draw(const UiDrawList& list, glm::ivec2 screenSize, GpuTextureCache& textures) {
  if (list.commands.empty() || list.indices.empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  int drawCalls = 0;
  for (const UiDrawCommand& command : list.commands) {
    if (command.indexCount == 0) continue;
    const Program& program = ProgramFor(command);
    program.program->Use();
    glUniform2f(program.screenSize, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    glUniform1i(program.texture, 0);
    if (command.material && &program != &plain_) SetMaterialUniforms(program, *command.material);
    glBindTexture(GL_TEXTURE_2D, textures.Get(command.texture));
    const bool clipped = command.clip.z > 0.0f && command.clip.w > 0.0f;
    if (clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                static_cast<GLsizei>(command.clip.z), static_cast<GLsizei>(command.clip.w));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return drawCalls;
}

}  // namespace engine
