#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/mesh.h"
#include "platform/render/texture.h"

namespace engine {

// The light and colours every scene is drawn with.
struct SceneLook {
  glm::vec3 skyTop{0x8F / 255.0f, 0xD3 / 255.0f, 0xFF / 255.0f};
  glm::vec3 skyHorizon{0xDF / 255.0f, 0xF4 / 255.0f, 0xFF / 255.0f};
  glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f));  // the way the light travels
  glm::vec3 lightColor{1.0f, 0.97f, 0.9f};
  float ambient = 0.45f;
  glm::vec2 fogRange{40.0f, 110.0f};  // world distances where the haze starts and is full
  glm::vec3 labelOutline{0.12f, 0.14f, 0.2f};
};

// What one instanced draw reads per instance (attributes 3..9 of the scene shaders).
struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 color2{0.0f};
  glm::vec4 params{0.0f};
};

// Opaque things first (they fill the depth buffer), then the shadows lying on them, then
// transparent things back to front.
enum class DrawPass : std::uint8_t { Opaque = 0, Shadow = 1, Transparent = 2 };

// Which shader a draw takes.
enum class DrawShading : std::uint8_t { Lit, Shadow, Sprite };

// One thing to draw: its sort key, what it is drawn with and its instance data.
struct DrawItem {
  std::uint64_t key = 0;
  DrawPass pass = DrawPass::Opaque;
  DrawShading shading = DrawShading::Lit;
  std::uint32_t mesh = 0;     // index into SceneFrame::meshes
  std::int32_t picture = -1;  // index into SceneFrame::pictures; -1: plain white
  std::uint32_t instance = 0;
  float depth = 0.0f;  // distance from the camera to the item's nearest extent
  bool hazed = false;  // some of it lies where the fog starts
};

// A run of sorted items that share a pass, a mesh, a picture and the haze: one instanced draw of
// instances [first, first + count).
struct DrawBatch {
  DrawPass pass = DrawPass::Opaque;
  DrawShading shading = DrawShading::Lit;
  std::uint32_t mesh = 0;
  std::int32_t picture = -1;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  bool hazed = false;      // its instances reach the fog (a run splits where they start to)
  bool flatFaces = false;  // the mesh has no normals of its own (see FlatFaceMesh)
  bool cullBack = false;   // an opaque closed solid: its far sides never show
};

// Everything the scene's part of one frame needs, worked out without a GPU: the camera, the
// meshes and pictures it uses, the sorted instances and their batches, and the 3D labels' glyphs.
struct SceneFrame {
  glm::mat4 viewProjection{1.0f};
  glm::vec4 viewRays{0.0f};  // see the lit fragment shader's uViewRays
  glm::vec3 cameraPosition{0.0f};
  glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  double time = 0.0;
  bool hasCamera = false;
  bool skyInView = false;  // looking down, every direction in view is below the horizon

  std::vector<std::shared_ptr<Mesh>> meshes;  // every mesh met, seen or not, first met first
  std::vector<std::shared_ptr<const Texture>> pictures;
  std::vector<DrawItem> items;          // sorted
  std::vector<DrawInstance> instances;  // in the items' sorted order once batched
  std::vector<DrawBatch> batches;

  std::vector<float> text;  // glyph vertices: position, texture coordinates, colour
  std::vector<std::uint32_t> textIndices;
  std::shared_ptr<const Texture> textPicture;  // the font's atlas

  void Clear();
};

}  // namespace engine
