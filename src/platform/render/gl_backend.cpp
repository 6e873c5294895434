#include "platform/render/gl_backend.h"

#include "platform/render/gl.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/scene_shaders.h"

namespace engine {
namespace {

std::unique_ptr<ShaderProgram> MustBuild(GlApi api, std::string_view name, const std::string& vertex,
                                         const std::string& fragment) {
  std::string error;
  auto program = ShaderProgram::Build(api, name, vertex, fragment, &error);
  if (!program) throw std::runtime_error(error);
  return program;
}

// A lit program and where its uniforms live (-1 for one it does not use).
struct LitProgram {
  std::unique_ptr<ShaderProgram> program;
  int viewProjection, time, lightDirection, lightColor, ambient, cameraPosition, fogColor, fogRange, viewRays;

  explicit LitProgram(std::unique_ptr<ShaderProgram> built)
      : program(std::move(built)),
        viewProjection(program->Location("uViewProjection")),
        time(program->Location("uTime")),
        lightDirection(program->Location("uLightDirection")),
        lightColor(program->Location("uLightColor")),
        ambient(program->Location("uAmbient")),
        cameraPosition(program->Location("uCameraPosition")),
        fogColor(program->Location("uFogColor")),
        fogRange(program->Location("uFogRange")),
        viewRays(program->Location("uViewRays")) {}
};

// A program that reads the view and a picture.
struct FlatProgram {
  std::unique_ptr<ShaderProgram> program;
  int viewProjection, texture;

  explicit FlatProgram(std::unique_ptr<ShaderProgram> built)
      : program(std::move(built)),
        viewProjection(program->Location("uViewProjection")),
        texture(program->Location("uTexture")) {}
};

struct SkyProgram {
  std::unique_ptr<ShaderProgram> program;
  int inverseViewProjection, skyTop, skyHorizon;

  explicit SkyProgram(std::unique_ptr<ShaderProgram> built)
      : program(std::move(built)),
        inverseViewProjection(program->Location("uInverseViewProjection")),
        skyTop(program->Location("uSkyTop")),
        skyHorizon(program->Location("uSkyHorizon")) {}
};

LitProgram BuildLit(GlApi api, bool flatFaces, bool fog) {
  return LitProgram(MustBuild(api, std::string("lit") + (flatFaces ? " flat" : "") + (fog ? " fog" : ""),
                              SceneShaders::LitVertex(flatFaces), SceneShaders::LitFragment(flatFaces, fog)));
}

}  // namespace

struct GlBackend::Programs {
  LitProgram lit[2][2];  // by flat faces, by fog
  SkyProgram sky;
  FlatProgram shadow, sprite, text;

  explicit Programs(GlApi api)
      : lit{{BuildLit(api, false, false), BuildLit(api, false, true)}, {BuildLit(api, true, false), BuildLit(api, true, true)}},
        sky(MustBuild(api, "sky", SceneShaders::SkyVertex(), SceneShaders::SkyFragment())),
        shadow(MustBuild(api, "shadow", SceneShaders::FlatVertex(), SceneShaders::ShadowFragment())),
        sprite(MustBuild(api, "sprite", SceneShaders::FlatVertex(), SceneShaders::SpriteFragment())),
        text(MustBuild(api, "text", SceneShaders::TextVertex(), SceneShaders::TextFragment())) {}
};

namespace {

// The backend's GPU objects belong to its surface's context, whichever surface was made last.
GlSurface& WithContext(GlSurface& surface) {
  surface.MakeCurrent();
  return surface;
}

}  // namespace

GlBackend::GlBackend(GlSurface& surface)
    : surface_(WithContext(surface)), programs_(std::make_unique<Programs>(surface.api())), ui_(surface.api()) {
  glGenVertexArrays(1, &emptyVertexArray_);
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &textVertexArray_);
  glGenBuffers(1, &textBuffer_);
  glGenBuffers(1, &textIndexBuffer_);
}

GlBackend::~GlBackend() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteVertexArrays(1, &textVertexArray_);
  const GLuint buffers[] = {instanceBuffer_, textBuffer_, textIndexBuffer_};
  glDeleteBuffers(3, buffers);
}

bool GlBackend::RegisterUiShader(const std::string& materialName, const std::string& fragmentSource, std::string* error) {
  return ui_.RegisterShader(materialName, fragmentSource, error);
}

void GlBackend::BeginFrame(glm::ivec2 size, glm::vec3 clearColor) {
  surface_.BeginFrame(size);
  drawCalls_ = 0;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::EndFrame() {
  surface_.EndFrame();
  meshes_.FreeUnused();
  textures_.FreeUnused();
}

void GlBackend::DrawScene(const SceneFrame& frame, const SceneLook& look) {
  if (frame.hasCamera) {
    frameMeshes_.clear();
    for (const auto& mesh : frame.meshes) frameMeshes_.push_back(meshes_.Get(mesh));
    DrawBatches(frame, look);
    DrawText(frame);
  }
  surface_.EndScene();
}

void GlBackend::DrawUi(const UiDrawList& list, glm::ivec2 size) { drawCalls_ += ui_.Draw(list, size, textures_); }

void GlBackend::DrawSky(const SceneFrame& frame, const SceneLook& look) {
  // Looking down, every direction in view is below the horizon, which is the clear colour.
  if (!frame.skyInView) return;
  const SkyProgram& sky = programs_->sky;
  sky.program->Use();
  glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(glm::inverse(frame.viewProjection)));
  glUniform3fv(sky.skyTop, 1, glm::value_ptr(look.skyTop));
  glUniform3fv(sky.skyHorizon, 1, glm::value_ptr(look.skyHorizon));
  // Drawn after the opaque things at the far plane, so it only shades the pixels they left.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
}

void GlBackend::BindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  constexpr GLsizei stride = sizeof(DrawInstance);
  const size_t base = first * sizeof(DrawInstance);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribDivisor(3 + column, 1);
  }
  const size_t offsets[] = {offsetof(DrawInstance, color), offsetof(DrawInstance, color2), offsetof(DrawInstance, params)};
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(7 + i);
    glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsets[i]));
    glVertexAttribDivisor(7 + i, 1);
  }
}

void GlBackend::SetFrameUniforms(const SceneFrame& frame, const SceneLook& look) {
  for (const auto& byFog : programs_->lit)
    for (const LitProgram& lit : byFog) {
      lit.program->Use();
      glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
      glUniform1f(lit.time, static_cast<float>(std::fmod(frame.time, 1000.0)));
      glUniform3fv(lit.lightDirection, 1, glm::value_ptr(look.lightDirection));
      glUniform3fv(lit.lightColor, 1, glm::value_ptr(look.lightColor));
      glUniform1f(lit.ambient, look.ambient);
      glUniform3fv(lit.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
      glUniform3fv(lit.fogColor, 1, glm::value_ptr(look.skyHorizon));
      glUniform2fv(lit.fogRange, 1, glm::value_ptr(look.fogRange));
      glUniform4fv(lit.viewRays, 1, glm::value_ptr(frame.viewRays));
    }
  for (const FlatProgram* flat : {&programs_->shadow, &programs_->sprite}) {
    flat->program->Use();
    glUniformMatrix4fv(flat->viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform1i(flat->texture, 0);
  }
}

void GlBackend::DrawBatches(const SceneFrame& frame, const SceneLook& look) {
  if (frame.batches.empty()) {
    DrawSky(frame, look);
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(DrawInstance)),
               frame.instances.data(), GL_STREAM_DRAW);
  SetFrameUniforms(frame, look);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The camera's view mirrors the world (its object looks along +z with x to the right), so a
  // triangle turned counter-clockwise towards the viewer arrives clockwise on the screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  bool skyDrawn = false;
  bool first = true;
  DrawPass current = DrawPass::Opaque;
  for (const DrawBatch& batch : frame.batches) {
    if (first || batch.pass != current) {
      if (!skyDrawn && batch.pass != DrawPass::Opaque) {
        DrawSky(frame, look);
        skyDrawn = true;
      }
      first = false;
      current = batch.pass;
      const bool opaque = current == DrawPass::Opaque;
      glDepthMask(opaque ? GL_TRUE : GL_FALSE);
      if (opaque) glDisable(GL_BLEND);
      else {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      // Shadows lie on the floor they darken: pulled towards the camera so they never fight it.
      if (current == DrawPass::Shadow) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
      } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
      }
    }
    if (batch.cullBack) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    const ShaderProgram& program = batch.shading == DrawShading::Shadow   ? *programs_->shadow.program
                                   : batch.shading == DrawShading::Sprite ? *programs_->sprite.program
                                                                          : *programs_->lit[batch.flatFaces][batch.hazed].program;
    program.Use();
    if (batch.shading == DrawShading::Sprite)
      glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.picture < 0 ? nullptr : frame.pictures[batch.picture]));
    const GpuMesh& mesh = *frameMeshes_[batch.mesh];
    glBindVertexArray(mesh.vertexArray);
    BindInstances(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++drawCalls_;
  }
  if (!skyDrawn) DrawSky(frame, look);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void GlBackend::DrawText(const SceneFrame& frame) {
  if (frame.textIndices.empty()) return;
  const FlatProgram& text = programs_->text;
  text.program->Use();
  glUniformMatrix4fv(text.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniform1i(text.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(frame.textPicture));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(textVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.text.size() * sizeof(float)), frame.text.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.textIndices.size() * sizeof(std::uint32_t)),
               frame.textIndices.data(), GL_STREAM_DRAW);
  constexpr GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(frame.textIndices.size()), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  glBindVertexArray(0);
}

}  // namespace engine
