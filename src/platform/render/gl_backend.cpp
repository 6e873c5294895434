#include "platform/render/gl_backend.h"

#include "platform/render/gl.h"

#include <optional>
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
  int viewProjection, lightDirection, lightColor, ambient, cameraPosition, fogColor, fogRange, viewRays;
  std::uint64_t uniformsSetFor = 0;  // the scene draw its frame's uniforms were last set for

  explicit LitProgram(std::unique_ptr<ShaderProgram> built)
      : program(std::move(built)),
        viewProjection(program->Location("uViewProjection")),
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
  std::uint64_t uniformsSetFor = 0;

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

}  // namespace

// Each program is compiled when a draw first needs it: start-up compiles none, and a scene that
// never shows a sprite never pays for one. The frame that loads a scene meets them all (see
// WarmUpFrame), so none is compiled in the middle of play.
struct GlBackend::Programs {
  GlApi api;
  std::optional<LitProgram> lit[2][2];  // by flat faces, by fog
  std::optional<SkyProgram> sky;
  std::optional<FlatProgram> shadow, sprite, text;
  std::uint64_t built = 0;

  explicit Programs(GlApi api) : api(api) {}

  LitProgram& Lit(bool flatFaces, bool fog) {
    return Get(lit[flatFaces][fog], [&] {
      return MustBuild(api, std::string("lit") + (flatFaces ? " flat" : "") + (fog ? " fog" : ""),
                       SceneShaders::LitVertex(flatFaces), SceneShaders::LitFragment(flatFaces, fog));
    });
  }
  SkyProgram& Sky() {
    return Get(sky, [&] { return MustBuild(api, "sky", SceneShaders::SkyVertex(), SceneShaders::SkyFragment()); });
  }
  FlatProgram& Shadow() {
    return Get(shadow, [&] { return MustBuild(api, "shadow", SceneShaders::FlatVertex(), SceneShaders::ShadowFragment()); });
  }
  FlatProgram& Sprite() {
    return Get(sprite, [&] { return MustBuild(api, "sprite", SceneShaders::FlatVertex(), SceneShaders::SpriteFragment()); });
  }
  FlatProgram& Text() {
    return Get(text, [&] { return MustBuild(api, "text", SceneShaders::TextVertex(), SceneShaders::TextFragment()); });
  }

 private:
  template <typename Program, typename Build>
  Program& Get(std::optional<Program>& slot, Build build) {
    if (!slot) {
      slot.emplace(build());
      ++built;
    }
    return *slot;
  }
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
  glGenVertexArrays(1, &textVertexArray_);
  glGenBuffers(1, &textBuffer_);
  glGenBuffers(1, &textIndexBuffer_);
  // Laid out once, as the meshes' vertex arrays are (see GpuMesh).
  glBindVertexArray(textVertexArray_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIndexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
  constexpr GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
}

GlBackend::~GlBackend() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteVertexArrays(1, &textVertexArray_);
  const GLuint buffers[] = {textBuffer_, textIndexBuffer_};
  glDeleteBuffers(2, buffers);
}

std::uint64_t GlBackend::programsBuilt() const { return programs_->built + ui_.programsBuilt(); }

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
  DrawSceneParts(frame, look);
  surface_.EndScene();
}

void GlBackend::DrawSceneParts(const SceneFrame& frame, const SceneLook& look) {
  if (!frame.hasCamera) return;
  frameMeshes_.clear();
  for (const auto& mesh : frame.meshes) frameMeshes_.push_back(meshes_.Get(mesh));
  DrawBatches(frame, look);
  DrawText(frame);
}

void GlBackend::DrawUi(const UiDrawList& list, glm::ivec2 size) { drawCalls_ += ui_.Draw(list, size, textures_); }

void GlBackend::FrameShown() {
  // After the load frame is on the screen, so that the first frame shows no later for it; into
  // the frame buffers the scene and the UI are drawn into, since the shaders are compiled for them.
  if (!warmUpDue_) return;
  warmUpDue_ = false;
  const int drawCalls = drawCalls_;
  surface_.BindSceneTarget();
  DrawSceneParts(WarmUp().scene(), SceneLook{});
  surface_.BindUiTarget();
  ui_.Draw(WarmUp().ui(), surface_.frameSize(), textures_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawCalls_ = drawCalls;
}

const WarmUpFrame& GlBackend::WarmUp() {
  // Made on first use, once the UI's own shaders are known.
  if (!warmUp_) warmUp_ = std::make_unique<WarmUpFrame>(ui_.materialNames());
  return *warmUp_;
}

void GlBackend::DrawSky(const SceneFrame& frame, const SceneLook& look) {
  // Looking down, every direction in view is below the horizon, which is the clear colour.
  if (!frame.skyInView) return;
  const SkyProgram& sky = programs_->Sky();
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

const ShaderProgram& GlBackend::UseProgramFor(const DrawBatch& batch, const SceneFrame& frame, const SceneLook& look) {
  if (batch.shading != DrawShading::Lit) {
    FlatProgram& flat = batch.shading == DrawShading::Shadow ? programs_->Shadow() : programs_->Sprite();
    flat.program->Use();
    if (flat.uniformsSetFor != sceneDraws_) {
      flat.uniformsSetFor = sceneDraws_;
      glUniformMatrix4fv(flat.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
      glUniform1i(flat.texture, 0);
    }
    return *flat.program;
  }
  LitProgram& lit = programs_->Lit(batch.flatFaces, batch.hazed);
  lit.program->Use();
  if (lit.uniformsSetFor != sceneDraws_) {
    lit.uniformsSetFor = sceneDraws_;
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(lit.lightDirection, 1, glm::value_ptr(look.lightDirection));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(look.lightColor));
    glUniform1f(lit.ambient, look.ambient);
    glUniform3fv(lit.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(lit.fogColor, 1, glm::value_ptr(look.skyHorizon));
    glUniform2fv(lit.fogRange, 1, glm::value_ptr(look.fogRange));
    glUniform4fv(lit.viewRays, 1, glm::value_ptr(frame.viewRays));
  }
  return *lit.program;
}

void GlBackend::DrawBatches(const SceneFrame& frame, const SceneLook& look) {
  if (frame.batches.empty()) {
    DrawSky(frame, look);
    return;
  }
  ++sceneDraws_;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The camera's view mirrors the world (its object looks along +z with x to the right), so a
  // triangle turned counter-clockwise towards the viewer arrives clockwise on the screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  bool skyDrawn = false;
  bool first = true;
  const long trianglesPerFlush = surface_.trianglesPerFlush();
  long trianglesUnflushed = 0;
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
    UseProgramFor(batch, frame, look);
    if (batch.shading == DrawShading::Sprite)
      glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.picture < 0 ? nullptr : frame.pictures[batch.picture]));
    const GpuMesh& mesh = *frameMeshes_[batch.mesh];
    // The batch's instances go to the start of the mesh's own buffer (refilled when the mesh has
    // more than one batch in a frame): the vertex array's layout never changes.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.count * sizeof(DrawInstance)),
                 frame.instances.data() + batch.first, GL_STREAM_DRAW);
    glBindVertexArray(mesh.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++drawCalls_;
    trianglesUnflushed += static_cast<long>(mesh.indexCount / 3) * batch.count;
    if (trianglesPerFlush > 0 && trianglesUnflushed >= trianglesPerFlush) {
      glFlush();
      trianglesUnflushed = 0;
    }
  }
  if (!skyDrawn) DrawSky(frame, look);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void GlBackend::DrawText(const SceneFrame& frame) {
  if (frame.textIndices.empty()) return;
  const FlatProgram& text = programs_->Text();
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
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.textIndices.size() * sizeof(std::uint32_t)),
               frame.textIndices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(frame.textIndices.size()), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  glBindVertexArray(0);
}

}  // namespace engine
