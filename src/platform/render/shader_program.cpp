#include "platform/render/shader_program.h"

#include "platform/render/gl.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL reports length 0 when there is no log, so one zero byte is kept and reads as an empty
  // string.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  // The reported length counts the terminating NUL; going through the C string drops it from the
  // message.
  return log.c_str();
}

// Returns 0 on failure, a name GL never gives to a shader; log is written only in that case.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    log = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string ShaderPrelude(GlApi api) {
  return api == GlApi::Es30 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(GlApi api, std::string_view name, std::string_view vertexBody,
                                                    std::string_view fragmentBody, std::string* error) {
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, ShaderPrelude(api) + std::string(vertexBody), log);
  if (!vertex) {
    if (error) *error = std::string(name) + " vertex shader: " + log;
    return nullptr;
  }
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, ShaderPrelude(api) + std::string(fragmentBody), log);
  if (!fragment) {
    glDeleteShader(vertex);
    if (error) *error = std::string(name) + " fragment shader: " + log;
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it, so GL frees both stages together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) *error = std::string(name) + " program: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }

}  // namespace engine
