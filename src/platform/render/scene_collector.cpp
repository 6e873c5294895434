#include "platform/render/scene_collector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/render/animator.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/figure_pose.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace engine {
namespace {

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
  const auto bits = std::min<std::uint64_t>(static_cast<std::uint64_t>(clamped * 1000000.0f), 0xFFFFFFFFull);
  return farFirst ? 0xFFFFFFFFull - bits : bits;
}

std::uint64_t PassKey(DrawPass pass) { return static_cast<std::uint64_t>(pass) << 62; }

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// Whether any direction in view rises above the horizon.
bool SkyInView(const glm::mat4& viewProjection) {
  const glm::mat4 inverse = glm::inverse(viewProjection);
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
    const glm::vec4 nearPoint = inverse * glm::vec4(corner, -1.0f, 1.0f), farPoint = inverse * glm::vec4(corner, 1.0f, 1.0f);
    if (farPoint.y / farPoint.w > nearPoint.y / nearPoint.w) return true;
  }
  return false;
}

}  // namespace

void SceneFrame::Clear() {
  hasCamera = skyInView = false;
  meshes.clear();
  pictures.clear();
  items.clear();
  instances.clear();
  batches.clear();
  text.clear();
  textIndices.clear();
  textPicture.reset();
}

// What a component is to the collector. A type is cast once and remembered: a chain of casts for
// every component of every object each frame costs more than the rest of the collection.
enum class SceneCollector::Drawn : std::uint8_t { Nothing, MeshFilter, MeshRenderer, Animator, Sprite, Shadow, Text, Particles };

SceneCollector::SceneCollector()
    : groundQuad_(MakeGroundQuad()),
      uprightQuad_(MakeUprightQuad()),
      cube_(MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f)).Build()) {}

void SceneCollector::SetSpritePicture(const std::string& name, std::shared_ptr<const Texture> picture) {
  sprites_[name] = std::move(picture);
}

void SceneCollector::SetFont(std::shared_ptr<FontAtlas> font) { font_ = std::move(font); }

void SceneCollector::Collect(World& world, glm::ivec2 screenSize, const SceneLook& look, SceneFrame& frame) {
  frame.Clear();
  meshIndex_.clear();
  pictureIndex_.clear();
  meshDepth_.clear();
  unsorted_.clear();
  const Camera* camera = Camera::Main(world);
  if (!camera) return;
  look_ = &look;
  std::swap(farBefore_, farNow_);
  farNow_.clear();
  frame.hasCamera = true;
  const glm::mat4 projection = camera->projectionMatrix();
  frame.viewProjection = projection * camera->worldToCameraMatrix();
  frame.viewRays = {2.0f / static_cast<float>(std::max(screenSize.x, 1)), 2.0f / static_cast<float>(std::max(screenSize.y, 1)),
                    1.0f / projection[0][0], 1.0f / projection[1][1]};
  frame.cameraPosition = camera->transform().position();
  frame.cameraRotation = camera->transform().rotation();
  frame.time = world.time().time;
  frame.skyInView = SkyInView(frame.viewProjection);
  for (const GameObject* root : world.Roots()) CollectObject(*root, glm::mat4(1.0f), frame);
  SortAndBatch(frame);
  std::erase_if(bounds_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

SceneCollector::Drawn SceneCollector::KindOf(const Component& component) {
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

const SceneCollector::Bounds* SceneCollector::BoundsOf(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->triangles.empty() || mesh->vertices.empty()) return nullptr;
  Bounds& bounds = bounds_[mesh.get()];
  // A freed mesh's address can come back for a new one: the weak pointer tells them apart.
  if (bounds.mesh.lock() != mesh || bounds.version != mesh->version) {
    bounds.mesh = mesh;
    bounds.version = mesh->version;
    bounds.low = bounds.high = mesh->vertices[0];
    for (const glm::vec3& p : mesh->vertices) {
      bounds.low = glm::min(bounds.low, p);
      bounds.high = glm::max(bounds.high, p);
    }
    // A limb swinging about its joint stays within the circle through it round the joint.
    bounds.swungLow = bounds.low;
    bounds.swungHigh = bounds.high;
    const bool tagged = mesh->uv.size() == mesh->vertices.size();
    for (size_t i = 0; tagged && i < mesh->vertices.size(); ++i) {
      const float part = std::round(mesh->uv[i].x);
      if (part < FigurePart::kLeftArm || part > FigurePart::kRightLeg) continue;
      const glm::vec3 joint(0.0f, part < FigurePart::kLeftLeg ? kFigureShoulderY : kFigureHipY, 0.0f);
      const glm::vec3 p = mesh->vertices[i];
      const float r = glm::length(glm::vec2(p.y - joint.y, p.z - joint.z));
      bounds.swungLow = glm::min(bounds.swungLow, glm::vec3(p.x, joint.y - r, joint.z - r));
      bounds.swungHigh = glm::max(bounds.swungHigh, glm::vec3(p.x, joint.y + r, joint.z + r));
    }
  }
  return &bounds;
}

std::uint32_t SceneCollector::MeshIndex(const std::shared_ptr<Mesh>& mesh, SceneFrame& frame) {
  const auto [found, added] = meshIndex_.emplace(mesh.get(), static_cast<std::uint32_t>(frame.meshes.size()));
  if (added) {
    frame.meshes.push_back(mesh);
    meshDepth_.push_back(std::numeric_limits<float>::max());
  }
  return found->second;
}

std::int32_t SceneCollector::PictureIndex(const std::shared_ptr<const Texture>& picture, SceneFrame& frame) {
  if (!picture) return -1;
  const auto [found, added] = pictureIndex_.emplace(picture.get(), static_cast<std::int32_t>(frame.pictures.size()));
  if (added) frame.pictures.push_back(picture);
  return found->second;
}

void SceneCollector::CollectObject(const GameObject& object, const glm::mat4& parentMatrix, SceneFrame& frame) {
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
  if (filter && meshRenderer) AddMesh(*filter, *meshRenderer, animator, object, matrix, frame);
  for (const Transform* child : object.transform().children()) CollectObject(child->gameObject(), matrix, frame);
}

const std::shared_ptr<Mesh>& SceneCollector::ShownMesh(const MeshFilter& filter, glm::vec3 at, SceneFrame& frame) {
  if (!filter.farMesh) return filter.mesh;
  // Every mesh met goes on the frame's list, seen or not: both are ready on the GPU before the
  // object first takes either.
  for (const auto* mesh : {&filter.mesh, &filter.farMesh})
    if (BoundsOf(*mesh)) MeshIndex(*mesh, frame);
  const float from = filter.farDistance * (farBefore_.contains(&filter) ? MeshFilter::kNearAgain : 1.0f);
  if (glm::distance(at, frame.cameraPosition) < from) return filter.mesh;
  farNow_.insert(&filter);
  return filter.farMesh;
}

void SceneCollector::AddMesh(const MeshFilter& filter, const MeshRenderer& renderer, const Animator* animator,
                             const GameObject& object, const glm::mat4& matrix, SceneFrame& frame) {
  const std::shared_ptr<Mesh>& shown = ShownMesh(filter, glm::vec3(matrix[3]), frame);
  const Bounds* bounds = BoundsOf(shown);
  if (!bounds) return;
  // Every mesh met goes on the frame's list, seen or not, so that the GPU's copy follows it and
  // one that comes into view later is ready.
  const std::uint32_t mesh = MeshIndex(shown, frame);
  DrawInstance instance{.model = matrix};
  glm::vec3 low = bounds->low, high = bounds->high;
  if (animator) {
    const FigurePose pose =
        PoseFigure(animator->GetFloat("Motion"), Hash01(object.ref().slot(), object.ref().generation()) * 6.2831853f, frame.time);
    instance.model = matrix * pose.body;
    instance.params.x = pose.armSwing;
    instance.params.y = pose.legSwing;
    low = bounds->swungLow;
    high = bounds->swungHigh;
  }
  if (!MayBeVisible(frame.viewProjection * instance.model, low, high)) return;
  const Material& material = *renderer.material;
  instance.color = material.color;
  const bool twoTone = material.HasProperty("_SecondColor");
  instance.color2 = glm::vec4(twoTone ? glm::vec3(material.GetVector("_SecondColor")) : glm::vec3(material.color),
                              material.GetFloat("_Glow"));
  instance.params.z = (twoTone ? SceneShaders::kTwoToneFlag : 0.0f) + (animator ? SceneShaders::kFigureFlag : 0.0f);
  instance.params.w = material.GetFloat("_GradientDepth");
  const bool transparent = material.color.a < 0.999f;
  const Reach reach = ReachOfBox(instance.model, low, high, frame.cameraPosition);
  DrawItem item{.pass = transparent ? DrawPass::Transparent : DrawPass::Opaque,
                .mesh = mesh,
                .instance = static_cast<std::uint32_t>(unsorted_.size()),
                .depth = reach.nearest,
                .hazed = reach.farthest > look_->fogRange.x};
  if (transparent) item.key = PassKey(DrawPass::Transparent) | DepthKey(item.depth, true) << 16;
  unsorted_.push_back(instance);
  frame.items.push_back(item);
}

void SceneCollector::AddSprite(const SpriteRenderer& sprite, const glm::mat4& matrix, SceneFrame& frame) {
  const glm::vec3 center(matrix[3]);
  const auto found = sprites_.find(sprite.sprite);
  DrawItem item{.pass = DrawPass::Transparent,
                .shading = DrawShading::Sprite,
                .mesh = MeshIndex(uprightQuad_, frame),
                .picture = PictureIndex(found == sprites_.end() ? nullptr : found->second, frame),
                .instance = static_cast<std::uint32_t>(unsorted_.size())};
  item.key = PassKey(DrawPass::Transparent) | DepthKey(glm::distance(center, frame.cameraPosition), true) << 16 |
             static_cast<std::uint64_t>(item.picture + 1);
  unsorted_.push_back({.model = matrix, .color = sprite.color});
  frame.items.push_back(item);
}

void SceneCollector::AddShadow(const BlobShadow& shadow, const glm::mat4& matrix, SceneFrame& frame) {
  const glm::vec3 at = glm::vec3(matrix[3]) - glm::vec3(0.0f, shadow.height, 0.0f);
  const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(shadow.radius));
  if (!MayBeVisible(frame.viewProjection * model, glm::vec3(-1.0f, 0.0f, -1.0f), glm::vec3(1.0f, 0.0f, 1.0f))) return;
  frame.items.push_back({.key = PassKey(DrawPass::Shadow),
                         .pass = DrawPass::Shadow,
                         .shading = DrawShading::Shadow,
                         .mesh = MeshIndex(groundQuad_, frame),
                         .instance = static_cast<std::uint32_t>(unsorted_.size())});
  unsorted_.push_back({.model = model, .color = {0.05f, 0.1f, 0.1f, shadow.strength}});
}

void SceneCollector::AddParticles(const ParticleSystem& particles, const glm::mat4& matrix, SceneFrame& frame) {
  if (!particles.isPlaying()) return;
  const float t = static_cast<float>(frame.time - particles.playedAt());
  const float life = std::max(particles.duration, 0.01f);
  const float shrink = 1.0f - std::clamp(t / life, 0.0f, 1.0f);
  const std::uint32_t cube = MeshIndex(cube_, frame);
  const glm::vec3 origin(matrix[3]);
  const std::uint32_t seed = particles.gameObject().ref().slot() * 131u + static_cast<std::uint32_t>(particles.playCount());
  for (int i = 0; i < particles.count; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    const float angle = Hash01(seed, n * 3) * 6.2831853f;
    const float spread = 0.4f + 0.6f * Hash01(seed, n * 3 + 1);
    const float rise = 0.6f + 0.8f * Hash01(seed, n * 3 + 2);
    const glm::vec3 velocity = glm::vec3(std::cos(angle) * spread, rise, std::sin(angle) * spread) * particles.speed;
    const glm::vec3 at = origin + velocity * t - glm::vec3(0.0f, 0.5f * particles.gravity * t * t, 0.0f);
    const glm::mat4 model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), t * 7.0f + angle, glm::vec3(0.3f, 1.0f, 0.2f)),
                                       glm::vec3(particles.size * shrink));
    if (!MayBeVisible(frame.viewProjection * model, glm::vec3(-0.5f), glm::vec3(0.5f))) continue;
    const glm::vec4 color = particles.multicolor ? glm::vec4(Hue(Hash01(seed, n + 977)), 1.0f) : particles.color;
    const float depth = glm::distance(at, frame.cameraPosition);
    frame.items.push_back({.pass = DrawPass::Opaque,
                           .mesh = cube,
                           .instance = static_cast<std::uint32_t>(unsorted_.size()),
                           .depth = depth,
                           .hazed = depth + particles.size > look_->fogRange.x});
    unsorted_.push_back({.model = model, .color = glm::vec4(glm::vec3(color), 1.0f), .color2 = glm::vec4(glm::vec3(color), 0.15f)});
  }
}

void SceneCollector::AddTextMesh(const TextMesh& text, const glm::mat4& matrix, SceneFrame& frame) {
  if (text.text.empty() || !Font()) return;
  // Rasterised large enough to stay crisp at the size a label takes on a phone's screen.
  constexpr int kPixelSize = 64;
  constexpr int kOutline = 5;
  FontAtlas& font = *font_;
  frame.textPicture = font.texture();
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
  emit(outlineLayout_, glm::vec4(look_->labelOutline, text.color.a));
  emit(fillLayout_, text.color);
}

FontAtlas* SceneCollector::Font() {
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

void SceneCollector::SortAndBatch(SceneFrame& frame) {
  // Opaque runs go front to back by their nearest instance, so that the far ones fail the depth
  // test before they are shaded; equal meshes stay together.
  for (const DrawItem& item : frame.items)
    if (item.pass == DrawPass::Opaque) meshDepth_[item.mesh] = std::min(meshDepth_[item.mesh], item.depth);
  // A mesh's instances that reach the fog follow its others as a run of their own: the haze is
  // shaded only where it shows.
  for (DrawItem& item : frame.items)
    if (item.pass == DrawPass::Opaque)
      item.key = DepthKey(meshDepth_[item.mesh], false) << 21 | static_cast<std::uint64_t>(item.hazed) << 20 | (item.mesh & 0xFFFFF);
  std::sort(frame.items.begin(), frame.items.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });

  frame.instances.reserve(frame.items.size());
  for (DrawItem& item : frame.items) {
    frame.instances.push_back(unsorted_[item.instance]);
    item.instance = static_cast<std::uint32_t>(frame.instances.size() - 1);
  }
  for (size_t begin = 0; begin < frame.items.size();) {
    const DrawItem& head = frame.items[begin];
    DrawBatch batch{.pass = head.pass,
                    .shading = head.shading,
                    .mesh = head.mesh,
                    .picture = head.picture,
                    .first = static_cast<std::uint32_t>(begin),
                    .hazed = head.hazed};
    size_t end = begin + 1;
    while (end < frame.items.size() && frame.items[end].pass == head.pass && frame.items[end].mesh == head.mesh &&
           frame.items[end].picture == head.picture && frame.items[end].hazed == head.hazed)
      ++end;
    const Mesh& mesh = *frame.meshes[head.mesh];
    batch.count = static_cast<std::uint32_t>(end - begin);
    batch.flatFaces = mesh.normals.size() != mesh.vertices.size();
    // Only opaque closed solids skip their far sides; a pane or a wall band shows both.
    batch.cullBack = head.pass == DrawPass::Opaque && mesh.closed;
    frame.batches.push_back(batch);
    begin = end;
  }
}

}  // namespace engine
