#include "platform/render/scene_renderer.h"

#include "platform/render/gl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/animator.h"
#include "platform/core/log.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/font_atlas.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace engine {

// What one instanced draw reads per instance (attributes 3..9 of the scene shaders).
struct SceneRenderer::Instance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 color2{0.0f};
  glm::vec4 params{0.0f};
};

enum class Pass : std::uint64_t { Opaque = 0, Shadow = 1, Transparent = 2 };

// One thing to draw: its sort key, what it is drawn with and its instance data.
struct SceneRenderer::Item {
  std::uint64_t key = 0;
  Pass pass = Pass::Opaque;
  const GpuMesh* mesh = nullptr;
  unsigned texture = 0;
  std::uint32_t instance = 0;
  float depth = 0.0f;  // distance from the camera to the item's nearest extent
  bool hazed = false;  // some of it lies where the fog starts
};

struct SceneRenderer::Frame {
  glm::mat4 viewProjection{1.0f};
  glm::vec4 viewRays{0.0f};  // see the lit fragment shader's uViewRays
  glm::vec3 cameraPosition{0.0f};
  glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  double time = 0.0;
  std::vector<Item> items;
  std::vector<Instance> instances;
  std::vector<Instance> sorted;
  std::unordered_map<const GpuMesh*, std::uint32_t> meshOrder;  // first-seen order, groups equal meshes
  std::unordered_map<const GpuMesh*, float> meshDepth;         // the nearest instance of each mesh
  std::vector<float> text;  // glyph vertices: position, texture coordinates, colour
  std::vector<std::uint32_t> textIndices;
};

struct SceneRenderer::Programs {
  std::unique_ptr<ShaderProgram> lit[2][2];  // by flat faces, by fog
  std::unique_ptr<ShaderProgram> sky, shadow, sprite, text;
};

namespace {

std::unique_ptr<ShaderProgram> MustBuild(GlApi api, std::string_view name, const std::string& vertex,
                                         const std::string& fragment) {
  std::string error;
  auto program = ShaderProgram::Build(api, name, vertex, fragment, &error);
  if (!program) throw std::runtime_error(error);
  return program;
}

// A quad of side 2 lying on the ground, texture coordinates 0..1 across it.
std::shared_ptr<Mesh> MakeGroundQuad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  return mesh;
}

// A unit quad standing in the x–y plane, the picture's top row at its top edge.
std::shared_ptr<Mesh> MakeUprightQuad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  mesh->uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  return mesh;
}

// A small hash that spreads an object's handle and a number over 0..1.
float Hash01(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

glm::vec3 Hue(float h) {
  const glm::vec3 k = glm::abs(glm::fract(glm::vec3(h) + glm::vec3(1.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f - 3.0f);
  return glm::clamp(k - 1.0f, 0.0f, 1.0f) * 0.85f + 0.15f;
}

// Whether an object-space box can be seen: false when all its corners lie beyond one clip plane.
bool MayBeVisible(const glm::mat4& clipFromObject, glm::vec3 low, glm::vec3 high) {
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
    const glm::vec4 c = clipFromObject * glm::vec4(corner, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  for (int count : outside)
    if (count == 8) return false;
  return true;
}

// How near to and how far from a point an object-space box placed in the world reaches (nearest 0
// inside it): the big floor under the ground sorts behind the ground it lies under, not by its
// far-away centre.
struct Reach {
  float nearest = 0.0f, farthest = 0.0f;
};

Reach ReachOfBox(const glm::mat4& worldFromObject, glm::vec3 low, glm::vec3 high, glm::vec3 point) {
  glm::vec3 worldLow(std::numeric_limits<float>::max()), worldHigh(std::numeric_limits<float>::lowest());
  float farthest = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
    const glm::vec3 p(worldFromObject * glm::vec4(corner, 1.0f));
    worldLow = glm::min(worldLow, p);
    worldHigh = glm::max(worldHigh, p);
    farthest = std::max(farthest, glm::distance(p, point));
  }
  return {glm::distance(glm::clamp(point, worldLow, worldHigh), point), farthest};
}

// Depth as a sort key: larger for nearer items when far ones must come first.
std::uint64_t DepthKey(float depth, bool farFirst) {
  const float clamped = std::clamp(depth, 0.0f, 4000.0f);
  const auto bits = static_cast<std::uint64_t>(clamped * 1000000.0f);
  return farFirst ? (0xFFFFFFFFull - std::min<std::uint64_t>(bits, 0xFFFFFFFFull)) : std::min<std::uint64_t>(bits, 0xFFFFFFFFull);
}

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

}  // namespace

SceneRenderer::SceneRenderer(GlSurface& surface)
    : surface_(surface), ui_(surface.api()), frame_(std::make_unique<Frame>()) {
  const GlApi api = surface.api();
  programs_ = std::make_unique<Programs>();
  for (const bool flatFaces : {false, true})
    for (const bool fog : {false, true})
      programs_->lit[flatFaces][fog] =
          MustBuild(api, std::string("lit") + (flatFaces ? " flat" : "") + (fog ? " fog" : ""),
                    SceneShaders::LitVertex(flatFaces), SceneShaders::LitFragment(flatFaces, fog));
  programs_->sky = MustBuild(api, "sky", SceneShaders::SkyVertex(), SceneShaders::SkyFragment());
  programs_->shadow = MustBuild(api, "shadow", SceneShaders::FlatVertex(), SceneShaders::ShadowFragment());
  programs_->sprite = MustBuild(api, "sprite", SceneShaders::FlatVertex(), SceneShaders::SpriteFragment());
  programs_->text = MustBuild(api, "text", SceneShaders::TextVertex(), SceneShaders::TextFragment());
  groundQuad_ = MakeGroundQuad();
  uprightQuad_ = MakeUprightQuad();
  cube_ = MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f)).Build();
  glGenVertexArrays(1, &emptyVertexArray_);
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &textVertexArray_);
  glGenBuffers(1, &textBuffer_);
  glGenBuffers(1, &textIndexBuffer_);
}

SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteVertexArrays(1, &textVertexArray_);
  const GLuint buffers[] = {instanceBuffer_, textBuffer_, textIndexBuffer_};
  glDeleteBuffers(3, buffers);
}

bool SceneRenderer::RegisterUiShader(std::string materialName, std::string fragmentSource, std::string* error) {
  return ui_.RegisterShader(materialName, fragmentSource, error);
}

void SceneRenderer::SetSpritePicture(const std::string& name, std::shared_ptr<const Texture> picture) {
  sprites_[name] = std::move(picture);
}

void SceneRenderer::SetFont(std::shared_ptr<FontAtlas> font) { font_ = std::move(font); }

void SceneRenderer::Draw(World& world) {
  const glm::ivec2 size(world.device().screenWidth, world.device().screenHeight);
  surface_.BeginFrame(size);
  drawCalls_ = 0;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(look.skyHorizon.r, look.skyHorizon.g, look.skyHorizon.b, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (const Camera* camera = Camera::Main(world)) {
    Frame& frame = *frame_;
    const glm::mat4 projection = camera->projectionMatrix();
    frame.viewProjection = projection * camera->worldToCameraMatrix();
    frame.viewRays = {2.0f / static_cast<float>(std::max(size.x, 1)), 2.0f / static_cast<float>(std::max(size.y, 1)),
                      1.0f / projection[0][0], 1.0f / projection[1][1]};
    frame.cameraPosition = camera->transform().position();
    frame.cameraRotation = camera->transform().rotation();
    frame.time = world.time().time;
    Collect(world, frame);
    DrawItems(frame);
    DrawText(frame);
  }
  if (uiSource) {
    uiList_.Clear();
    uiSource(world, uiList_);
    drawCalls_ += ui_.Draw(uiList_, size, textures_);
  }
  surface_.EndFrame();
  meshes_.FreeUnused();
  textures_.FreeUnused();
}

void SceneRenderer::DrawSky(const glm::mat4& viewProjection) {
  // Looking down, every direction in view is below the horizon, which is the clear colour.
  const glm::mat4 inverse = glm::inverse(viewProjection);
  bool skyInView = false;
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
    const glm::vec4 nearPoint = inverse * glm::vec4(corner, -1.0f, 1.0f), farPoint = inverse * glm::vec4(corner, 1.0f, 1.0f);
    skyInView = skyInView || farPoint.y / farPoint.w > nearPoint.y / nearPoint.w;
  }
  if (!skyInView) return;
  const ShaderProgram& sky = *programs_->sky;
  sky.Use();
  glUniformMatrix4fv(sky.Location("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(sky.Location("uSkyTop"), 1, glm::value_ptr(look.skyTop));
  glUniform3fv(sky.Location("uSkyHorizon"), 1, glm::value_ptr(look.skyHorizon));
  // Drawn after the opaque things at the far plane, so it only shades the pixels they left.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
}

void SceneRenderer::Collect(World& world, Frame& frame) {
  frame.items.clear();
  frame.instances.clear();
  frame.meshOrder.clear();
  frame.text.clear();
  frame.textIndices.clear();
  frame.meshDepth.clear();
  for (const GameObject* root : world.Roots()) CollectObject(*root, glm::mat4(1.0f), frame);
  // Opaque runs go front to back by their nearest instance, so that the far ones fail the depth
  // test before they are shaded; equal meshes stay together.
  for (const Item& item : frame.items)
    if (item.pass == Pass::Opaque) {
      const auto [found, added] = frame.meshDepth.emplace(item.mesh, item.depth);
      if (!added) found->second = std::min(found->second, item.depth);
    }
  for (Item& item : frame.items)
    if (item.pass == Pass::Opaque)
      item.key = DepthKey(frame.meshDepth[item.mesh], false) << 20 | (frame.meshOrder[item.mesh] & 0xFFFFF);
  std::sort(frame.items.begin(), frame.items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
}

// What a component is to the renderer. A type is cast once and remembered: a chain of casts for
// every component of every object each frame costs more than the rest of the collection.
enum class SceneRenderer::Drawn : std::uint8_t { Nothing, MeshFilter, MeshRenderer, Animator, Sprite, Shadow, Text, Particles };

SceneRenderer::Drawn SceneRenderer::KindOf(const Component& component) {
  const auto [found, added] = kinds_.emplace(std::type_index(typeid(component)), Drawn::Nothing);
  if (added) {
    const Component* c = &component;
    found->second = dynamic_cast<const MeshFilter*>(c)       ? Drawn::MeshFilter
                    : dynamic_cast<const MeshRenderer*>(c)   ? Drawn::MeshRenderer
                    : dynamic_cast<const Animator*>(c)       ? Drawn::Animator
                    : dynamic_cast<const SpriteRenderer*>(c) ? Drawn::Sprite
                    : dynamic_cast<const BlobShadow*>(c)     ? Drawn::Shadow
                    : dynamic_cast<const TextMesh*>(c)       ? Drawn::Text
                    : dynamic_cast<const ParticleSystem*>(c) ? Drawn::Particles
                                                             : Drawn::Nothing;
  }
  return found->second;
}

void SceneRenderer::CollectObject(const GameObject& object, const glm::mat4& parentMatrix, Frame& frame) {
  if (!object.activeSelf()) return;
  const glm::mat4 matrix = parentMatrix * LocalMatrix(object.transform());
  const MeshFilter* filter = nullptr;
  const MeshRenderer* meshRenderer = nullptr;
  const Animator* animator = nullptr;
  for (const auto& component : object.components()) {
    const Component* c = component.get();
    if (!c->isActiveAndEnabled()) continue;
    switch (KindOf(*c)) {
      case Drawn::Nothing:
        break;
      case Drawn::MeshFilter:
        filter = static_cast<const MeshFilter*>(c);
        break;
      case Drawn::MeshRenderer:
        meshRenderer = static_cast<const MeshRenderer*>(c);
        break;
      case Drawn::Animator:
        animator = static_cast<const Animator*>(c);
        break;
      case Drawn::Sprite:
        AddSprite(*static_cast<const SpriteRenderer*>(c), matrix, frame);
        break;
      case Drawn::Shadow:
        AddShadow(*static_cast<const BlobShadow*>(c), matrix, frame);
        break;
      case Drawn::Text:
        AddTextMesh(*static_cast<const TextMesh*>(c), matrix, frame);
        break;
      case Drawn::Particles:
        AddParticles(*static_cast<const ParticleSystem*>(c), matrix, frame);
        break;
    }
  }
  if (filter && meshRenderer) {
    const GpuMesh* mesh = meshes_.Get(filter->mesh);
    if (mesh && MayBeVisible(frame.viewProjection * matrix, mesh->boundsMin, mesh->boundsMax)) {
      const Material& material = *meshRenderer->material;
      Instance instance{.model = matrix, .color = material.color};
      const bool twoTone = material.HasProperty("_SecondColor");
      instance.color2 = glm::vec4(twoTone ? glm::vec3(material.GetVector("_SecondColor")) : glm::vec3(material.color),
                                  material.GetFloat("_Glow"));
      instance.params.z = (twoTone ? SceneShaders::kTwoToneFlag : 0.0f) + (animator ? SceneShaders::kFigureFlag : 0.0f);
      instance.params.w = material.GetFloat("_GradientDepth");
      if (animator) {
        instance.params.x = animator->GetFloat("Motion");
        instance.params.y = Hash01(object.ref().slot(), object.ref().generation()) * 6.2831853f;
      }
      const bool transparent = material.color.a < 0.999f;
      const Reach reach = ReachOfBox(matrix, mesh->boundsMin, mesh->boundsMax, frame.cameraPosition);
      const float depth = reach.nearest;
      Item item{.pass = transparent ? Pass::Transparent : Pass::Opaque,
                .mesh = mesh,
                .instance = static_cast<std::uint32_t>(frame.instances.size()),
                .depth = depth,
                .hazed = reach.farthest > look.fogRange.x};
      if (transparent) item.key = (static_cast<std::uint64_t>(Pass::Transparent) << 62) | DepthKey(depth, true) << 16;
      else frame.meshOrder.emplace(mesh, static_cast<std::uint32_t>(frame.meshOrder.size()));
      frame.instances.push_back(instance);
      frame.items.push_back(item);
    }
  }
  for (const Transform* child : object.transform().children()) CollectObject(child->gameObject(), matrix, frame);
}

void SceneRenderer::AddSprite(const SpriteRenderer& sprite, const glm::mat4& matrix, Frame& frame) {
  const glm::vec3 center(matrix[3]);
  const auto found = sprites_.find(sprite.sprite);
  Item item{.pass = Pass::Transparent,
            .mesh = meshes_.Get(uprightQuad_),
            .texture = textures_.Get(found == sprites_.end() ? nullptr : found->second),
            .instance = static_cast<std::uint32_t>(frame.instances.size())};
  item.key = (static_cast<std::uint64_t>(Pass::Transparent) << 62) |
             DepthKey(glm::distance(center, frame.cameraPosition), true) << 16 | (item.texture & 0xFFFF);
  frame.instances.push_back({.model = matrix, .color = sprite.color});
  frame.items.push_back(item);
}

void SceneRenderer::AddShadow(const BlobShadow& shadow, const glm::mat4& matrix, Frame& frame) {
  const glm::vec3 at = glm::vec3(matrix[3]) - glm::vec3(0.0f, shadow.height, 0.0f);
  const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(shadow.radius));
  if (!MayBeVisible(frame.viewProjection * model, glm::vec3(-1.0f, 0.0f, -1.0f), glm::vec3(1.0f, 0.0f, 1.0f))) return;
  frame.items.push_back({.key = static_cast<std::uint64_t>(Pass::Shadow) << 62,
                         .pass = Pass::Shadow,
                         .mesh = meshes_.Get(groundQuad_),
                         .instance = static_cast<std::uint32_t>(frame.instances.size())});
  frame.instances.push_back({.model = model, .color = {0.05f, 0.1f, 0.1f, shadow.strength}});
}

void SceneRenderer::AddParticles(const ParticleSystem& particles, const glm::mat4& matrix, Frame& frame) {
  if (!particles.isPlaying()) return;
  const float t = static_cast<float>(frame.time - particles.playedAt());
  const float life = std::max(particles.duration, 0.01f);
  const float shrink = 1.0f - std::clamp(t / life, 0.0f, 1.0f);
  const GpuMesh* cube = meshes_.Get(cube_);
  const glm::vec3 origin(matrix[3]);
  const std::uint32_t seed = particles.gameObject().ref().slot() * 131u + static_cast<std::uint32_t>(particles.playCount());
  frame.meshOrder.emplace(cube, static_cast<std::uint32_t>(frame.meshOrder.size()));
  for (int i = 0; i < particles.count; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    const float angle = Hash01(seed, n * 3) * 6.2831853f;
    const float spread = 0.4f + 0.6f * Hash01(seed, n * 3 + 1);
    const float rise = 0.6f + 0.8f * Hash01(seed, n * 3 + 2);
    const glm::vec3 velocity = glm::vec3(std::cos(angle) * spread, rise, std::sin(angle) * spread) * particles.speed;
    const glm::vec3 at = origin + velocity * t - glm::vec3(0.0f, 0.5f * particles.gravity * t * t, 0.0f);
    const glm::mat4 model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), t * 7.0f + angle, glm::vec3(0.3f, 1.0f, 0.2f)),
                                       glm::vec3(particles.size * shrink));
    const glm::vec4 color = particles.multicolor ? glm::vec4(Hue(Hash01(seed, n + 977)), 1.0f) : particles.color;
    const float depth = glm::distance(at, frame.cameraPosition);
    frame.items.push_back({.pass = Pass::Opaque,
                           .mesh = cube,
                           .instance = static_cast<std::uint32_t>(frame.instances.size()),
                           .depth = depth,
                           .hazed = depth + particles.size > look.fogRange.x});
    frame.instances.push_back({.model = model, .color = glm::vec4(glm::vec3(color), 1.0f), .color2 = glm::vec4(glm::vec3(color), 0.15f)});
  }
}

void SceneRenderer::AddTextMesh(const TextMesh& text, const glm::mat4& matrix, Frame& frame) {
  if (text.text.empty() || !Font()) return;
  // Rasterised large enough to stay crisp at the size a label takes on a phone's screen.
  constexpr int kPixelSize = 64;
  constexpr int kOutline = 5;
  FontAtlas& font = *font_;
  TextStyle style{.pixelSize = kPixelSize, .align = TextAlign::Center};
  TextStyle outlineStyle = style;
  outlineStyle.outline = kOutline;
  // A layout that grows the atlas moves every earlier glyph's coordinates: lay out again.
  int growCount = -1;
  while (growCount != font.atlas().growCount()) {
    growCount = font.atlas().growCount();
    font.Layout(text.text, outlineStyle, outlineLayout_);
    font.Layout(text.text, style, fillLayout_);
  }
  // The label faces the camera, centred on its object, one line characterSize high.
  const float scale = text.characterSize / std::max(fillLayout_.lineHeight, 1.0f);
  const glm::vec3 right = frame.cameraRotation * glm::vec3(1.0f, 0.0f, 0.0f) * scale;
  const glm::vec3 up = frame.cameraRotation * glm::vec3(0.0f, 1.0f, 0.0f) * scale;
  const glm::vec3 origin = glm::vec3(matrix[3]) - right * (fillLayout_.width * 0.5f) + up * (fillLayout_.height * 0.5f);
  auto emit = [&](const TextLayout& layout, glm::vec4 color) {
    for (const GlyphQuad& q : layout.quads) {
      const auto first = static_cast<std::uint32_t>(frame.text.size() / 9);
      const glm::vec3 corners[4] = {origin + right * q.min.x + up * q.min.y, origin + right * q.max.x + up * q.min.y,
                                    origin + right * q.max.x + up * q.max.y, origin + right * q.min.x + up * q.max.y};
      const glm::vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
      for (int i = 0; i < 4; ++i)
        frame.text.insert(frame.text.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, color.r,
                                             color.g, color.b, color.a});
      frame.textIndices.insert(frame.textIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  };
  emit(outlineLayout_, glm::vec4(look.labelOutline, text.color.a));
  emit(fillLayout_, text.color);
}

FontAtlas* SceneRenderer::Font() {
  if (!font_ && !fontFailed_) {
    try {
      font_ = std::make_shared<FontAtlas>();
    } catch (const std::exception& e) {
      LogError(std::string("render: 3D text labels are not drawn: ") + e.what());
      fontFailed_ = true;
    }
  }
  return font_.get();
}

void SceneRenderer::BindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  constexpr GLsizei stride = sizeof(Instance);
  const size_t base = first * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    glVertexAttribDivisor(3 + column, 1);
  }
  const size_t offsets[] = {offsetof(Instance, color), offsetof(Instance, color2), offsetof(Instance, params)};
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(7 + i);
    glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsets[i]));
    glVertexAttribDivisor(7 + i, 1);
  }
}

void SceneRenderer::DrawItems(Frame& frame) {
  if (frame.items.empty()) {
    DrawSky(frame.viewProjection);
    return;
  }
  frame.sorted.clear();
  for (const Item& item : frame.items) frame.sorted.push_back(frame.instances[item.instance]);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.sorted.size() * sizeof(Instance)), frame.sorted.data(),
               GL_STREAM_DRAW);

  for (const auto& byFog : programs_->lit)
    for (const auto& lit : byFog) {
      lit->Use();
      glUniformMatrix4fv(lit->Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
      glUniform1f(lit->Location("uTime"), static_cast<float>(std::fmod(frame.time, 1000.0)));
      glUniform3fv(lit->Location("uLightDirection"), 1, glm::value_ptr(look.lightDirection));
      glUniform3fv(lit->Location("uLightColor"), 1, glm::value_ptr(look.lightColor));
      glUniform1f(lit->Location("uAmbient"), look.ambient);
      glUniform3fv(lit->Location("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
      glUniform3fv(lit->Location("uFogColor"), 1, glm::value_ptr(look.skyHorizon));
      glUniform2fv(lit->Location("uFogRange"), 1, glm::value_ptr(look.fogRange));
      glUniform4fv(lit->Location("uViewRays"), 1, glm::value_ptr(frame.viewRays));
    }
  for (const ShaderProgram* flat : {programs_->shadow.get(), programs_->sprite.get()}) {
    flat->Use();
    glUniformMatrix4fv(flat->Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform1i(flat->Location("uTexture"), 0);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The camera's view mirrors the world (its object looks along +z with x to the right), so a
  // triangle turned counter-clockwise towards the viewer arrives clockwise on the screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  Pass current = Pass::Opaque;
  bool first = true;
  for (size_t begin = 0; begin < frame.items.size();) {
    const Item& head = frame.items[begin];
    size_t end = begin + 1;
    bool hazed = head.hazed;
    while (end < frame.items.size() && frame.items[end].pass == head.pass && frame.items[end].mesh == head.mesh &&
           frame.items[end].texture == head.texture)
      hazed = hazed || frame.items[end++].hazed;
    if (first || head.pass != current) {
      if (!first && current == Pass::Opaque) DrawSky(frame.viewProjection);
      first = false;
      current = head.pass;
      const bool opaque = current == Pass::Opaque;
      glDepthMask(opaque ? GL_TRUE : GL_FALSE);
      if (opaque) glDisable(GL_BLEND);
      else {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      // Shadows lie on the floor they darken: pulled towards the camera so they never fight it.
      if (current == Pass::Shadow) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
      } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
      }
    }
    // Only opaque closed solids skip their far sides; a pane or a wall band shows both.
    if (current == Pass::Opaque && head.mesh->closed) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    const bool isSprite = current == Pass::Transparent && head.mesh == meshes_.Get(uprightQuad_);
    const ShaderProgram& lit = *programs_->lit[head.mesh->flatFaces][hazed];
    const ShaderProgram& program = current == Pass::Shadow ? *programs_->shadow : isSprite ? *programs_->sprite : lit;
    program.Use();
    if (isSprite) glBindTexture(GL_TEXTURE_2D, head.texture);
    glBindVertexArray(head.mesh->vertexArray);
    BindInstances(begin);
    glDrawElementsInstanced(GL_TRIANGLES, head.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - begin));
    ++drawCalls_;
    begin = end;
  }
  if (current == Pass::Opaque) DrawSky(frame.viewProjection);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void SceneRenderer::DrawText(Frame& frame) {
  if (frame.textIndices.empty()) return;
  const ShaderProgram& program = *programs_->text;
  program.Use();
  glUniformMatrix4fv(program.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniform1i(program.Location("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(font_->texture()));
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
