#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gpu_texture_cache.h"
#include "platform/render/shader_program.h"
#include "platform/render/ui_draw_list.h"

namespace engine {

// Draws a UI draw list over the frame: alpha-blended, in command order, each command's picture
// bound as uTexture and its clip rectangle as the scissor. A command whose material is set draws
// with the fragment shader registered under the material's name.
//
// A registered fragment shader is a GLSL body without a version line; it sees
//   in vec2 vUv;        texture coordinates, (0, 0) at the picture's top left
//   in vec4 vColor;     the vertex colour (straight alpha)
//   in vec2 vScreen;    the fragment's position in screen pixels, origin at the lower left
//   uniform sampler2D uTexture;   the command's picture (plain white without one)
//   uniform vec2 uScreenSize;     the screen's size in pixels
//   uniform float NAME; / uniform vec4 NAME;   each float / vector parameter of the material,
//                                              by the parameter's own name (vec2/vec3 take the
//                                              vector's first components)
// and writes `out vec4 fragColor;` (straight alpha).
class UiPass {
 public:
  explicit UiPass(GlApi api);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Compiles the fragment shader for materials of that name (replacing an earlier one); false
  // with the compiler's log in error when it does not compile.
  bool RegisterShader(const std::string& materialName, const std::string& fragmentSource, std::string* error);
  // Draws the list over the bound frame of the given size; returns the draw calls made.
  int Draw(const UiDrawList& list, glm::ivec2 screenSize, GpuTextureCache& textures);
  // The material names with a shader of their own, in name order.
  std::vector<std::string> materialNames() const;
  // Programs compiled since the pass was made.
  std::uint64_t programsBuilt() const { return programsBuilt_; }

 private:
  // A program with its uniforms found when it was linked.
  struct Program {
    struct Parameter {
      std::string name;
      unsigned type = 0;
      int location = -1;
    };
    std::unique_ptr<ShaderProgram> program;
    int screenSize = -1, texture = -1;
    std::vector<Parameter> parameters;  // the other active uniforms, set from a material's parameters
  };
  static Program Link(std::unique_ptr<ShaderProgram> program);
  const Program& ProgramFor(const UiDrawCommand& command) const;
  static void SetMaterialUniforms(const Program& program, const Material& material);

  GlApi api_;
  Program plain_;
  std::map<std::string, Program, std::less<>> registered_;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::uint64_t programsBuilt_ = 1;  // the plain one
};

}  // namespace engine
