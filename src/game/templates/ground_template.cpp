#include "game/templates/ground_template.h"

#include "game/templates/figure_model.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "terrain/mesh_generator.h"
#include "terrain/mesh_grid_template.h"

namespace tc {
namespace {

// Thin enough that nothing reaches it from below, thick enough for a stable ray hit.
constexpr float kSurfaceThickness = 0.05f;
// A thick floor so that a fast body never tunnels through it.
constexpr float kFloorThickness = 1.0f;

// Grass on top, sand at the bottom of the trenches, earth walls that darken towards the floor so
// that a dug edge reads at a glance.
const glm::vec4 kGrassColor = HexColor(0x9BD36A);
const glm::vec4 kSandColor = HexColor(0xC8935A);
const glm::vec4 kWallColor = HexColor(0x8E5B34);
const glm::vec4 kWallFootColor = HexColor(0x5A3519);

// The floor's box: its top one wall depth below the object, as wide and long as the level says.
std::shared_ptr<engine::Mesh> FloorMesh(float sizeX, float sizeZ) {
  return engine::MeshBuilder()
      .Box({0.0f, -kTrenchFloorDepth - kFloorThickness / 2.0f, 0.0f}, {sizeX, kFloorThickness, sizeZ})
      .Build();
}

}  // namespace

void BuildDigSurfaceTemplate(engine::GameObject& root) {
  root.SetLayer(GameLayers::kDigSurface);
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.SetCenter({0.0f, -kSurfaceThickness / 2.0f, 0.0f});
  box.SetSize({1.0f, kSurfaceThickness, 1.0f});
}

void BuildTrenchFloorTemplate(engine::GameObject& root) {
  root.SetLayer(GameLayers::kTerrain);
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.SetCenter({0.0f, -kTrenchFloorDepth - kFloorThickness / 2.0f, 0.0f});
  box.SetSize({1.0f, kFloorThickness, 1.0f});
  root.AddComponent<engine::MeshFilter>().mesh = FloorMesh(1.0f, 1.0f);
  root.AddComponent<engine::MeshRenderer>().material->color = kSandColor;
}

void BuildGroundGridTemplate(engine::GameObject& root) {
  BuildMeshGridTemplate(root);
  root.AddComponent<engine::MeshRenderer>().material->color = kGrassColor;
  for (engine::Transform* child : root.transform().children()) {
    if (child->gameObject().name() != "Walls") continue;
    auto& wall = *child->gameObject().AddComponent<engine::MeshRenderer>().material;
    wall.color = kWallColor;
    wall.SetVector("_SecondColor", kWallFootColor);
    wall.SetFloat("_GradientDepth", MeshGenerator::kWallDepth);
  }
}

void SetGroundSize(engine::GameObject& ground, float sizeX, float sizeZ) {
  auto* box = ground.GetComponent<engine::BoxCollider>();
  box->SetSize({sizeX, box->size().y, sizeZ});
  if (auto* look = ground.GetComponent<engine::MeshFilter>()) look->mesh = FloorMesh(sizeX, sizeZ);
}

}  // namespace tc
