#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/gl_surface.h"

namespace engine {

// The version line (and default precisions) that make one shader body compile as GLSL 3.30 core
// or GLSL ES 3.00.
std::string ShaderPrelude(GlApi api);

// A linked vertex + fragment program. Sources are bodies without a version line: the prelude of
// the context's API goes in front.
class ShaderProgram {
 public:
  // Compiles and links; nullptr with the compiler's or linker's log (the name first) on failure.
  static std::unique_ptr<ShaderProgram> Build(GlApi api, std::string_view name, std::string_view vertexBody,
                                              std::string_view fragmentBody, std::string* error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // The uniform's location (-1 when the program has none of that name). A query of the driver:
  // look locations up once after linking, not per frame.
  int Location(const char* uniform) const;
  unsigned id() const { return program_; }

 private:
  explicit ShaderProgram(unsigned program) : program_(program) {}
  unsigned program_ = 0;
};

}  // namespace engine
