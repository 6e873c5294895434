#include "game/templates/ground_template.h"

#include "game/templates/game_layers.h"
#include "platform/physics/box_collider.h"

namespace tc {
namespace {

// Thin enough that nothing reaches it from below, thick enough for a stable ray hit.
constexpr float kSurfaceThickness = 0.05f;
// A thick floor so that a fast body never tunnels through it.
constexpr float kFloorThickness = 1.0f;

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
}

void SetGroundSize(engine::GameObject& ground, float sizeX, float sizeZ) {
  auto* box = ground.GetComponent<engine::BoxCollider>();
  box->SetSize({sizeX, box->size().y, sizeZ});
}

}  // namespace tc
