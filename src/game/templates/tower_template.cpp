#include "game/templates/tower_template.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "crowd/glow_pulse.h"
#include "crowd/tower.h"
#include "game/templates/crowd_events.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace tc {
namespace {

// The editor values of the tower, in one place.
struct TowerValues {
  // Ten cylinders: a crowd of ten or more fills the tower; a smaller one completes by the timer.
  int cylinderCount = 10;
  // Tiers narrow towards the top, so that every ring shows from the camera above and behind.
  float bottomRadius = 1.35f;
  float topRadius = 0.7f;
  float cylinderHeight = 0.5f;
  // Between two stone tiers a thin band of shadow marks the join.
  float tierGap = 0.05f;
  // The trigger spans the trench's centre where the final run pulls every soldier, and is deep
  // enough that a fast soldier cannot cross it between two physics steps.
  glm::vec3 triggerSize{4.0f, 3.0f, 2.0f};
  // A short burst of sparks from the top: the falling confetti of the win is the screen's.
  float confettiSeconds = 0.9f;
};

// The stone the tower's cylinders light up over: a grey stack of the same size, a little thinner,
// always shown.
const glm::vec4 kShellColor{0xB9 / 255.0f, 0xC2 / 255.0f, 0xCC / 255.0f, 1.0f};
const glm::vec4 kLitColor{1.0f, 0xD8 / 255.0f, 0x4A / 255.0f, 1.0f};
const glm::vec4 kJoinColor{0x8C / 255.0f, 0x95 / 255.0f, 0xA0 / 255.0f, 1.0f};
// A stone tier is this much narrower than the lit cylinder that covers it.
constexpr float kShellShare = 0.96f;

// One cylinder of radius 1, scaled per tier: every tier draws with the same mesh.
std::shared_ptr<engine::Mesh> MakeCylinderMesh(float height) {
  constexpr int kSegments = 20;
  return engine::MeshBuilder().Cylinder(glm::vec3(0.0f), 1.0f, height, kSegments).Build();
}

}  // namespace

void BuildTowerTemplate(engine::GameObject& root) {
  const TowerValues values;
  engine::World& world = root.world();
  root.SetName("Tower");
  // The soldiers' contact handling looks for this tag on the trigger's own object.
  root.SetTag("Tower");
  root.SetLayer(GameLayers::kTrigger);
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize(values.triggerSize);
  trigger.SetCenter({0.0f, values.triggerSize.y * 0.5f, 0.0f});

  const float towerHeight = values.cylinderHeight * static_cast<float>(values.cylinderCount);
  auto tierRadius = [&](int i) {
    const float t = static_cast<float>(i) / static_cast<float>(std::max(values.cylinderCount - 1, 1));
    return values.bottomRadius + (values.topRadius - values.bottomRadius) * t;
  };
  // The grey stack always shown, a little thinner than the lit cylinders so that each covers its
  // tier; the join core below each tier is darker.
  engine::GameObject& shell = world.CreateObject("Shell", &root);
  const std::shared_ptr<engine::Mesh> stoneMesh = MakeCylinderMesh(values.cylinderHeight - values.tierGap);
  // Its top stays under the stone's, so the two never fight over the same surface.
  const std::shared_ptr<engine::Mesh> joinMesh = MakeCylinderMesh(values.cylinderHeight - 2.0f * values.tierGap);
  for (int i = 0; i < values.cylinderCount; ++i) {
    const float radius = tierRadius(i) * kShellShare;
    const float y = values.cylinderHeight * static_cast<float>(i);
    engine::GameObject& join = world.CreateObject("Join " + std::to_string(i), &shell);
    join.transform().SetLocalPosition({0.0f, y + values.tierGap * 0.5f, 0.0f});
    join.transform().SetLocalScale({radius * 0.94f, 1.0f, radius * 0.94f});
    join.AddComponent<engine::MeshFilter>().mesh = joinMesh;
    join.AddComponent<engine::MeshRenderer>().material->color = kJoinColor;
    engine::GameObject& stone = world.CreateObject("Stone " + std::to_string(i), &shell);
    stone.transform().SetLocalPosition({0.0f, y + values.tierGap, 0.0f});
    stone.transform().SetLocalScale({radius, 1.0f, radius});
    stone.AddComponent<engine::MeshFilter>().mesh = stoneMesh;
    stone.AddComponent<engine::MeshRenderer>().material->color = kShellColor;
  }

  engine::GameObject& cylinders = world.CreateObject("Cylinders", &root);
  // A little taller than its tier, so that its top lies over the stone's instead of fighting it.
  const std::shared_ptr<engine::Mesh> cylinderMesh = MakeCylinderMesh(values.cylinderHeight + 0.02f);
  for (int i = 0; i < values.cylinderCount; ++i) {
    engine::GameObject& cylinder = world.CreateObject("Cylinder " + std::to_string(i), &cylinders);
    cylinder.transform().SetLocalPosition({0.0f, values.cylinderHeight * static_cast<float>(i), 0.0f});
    cylinder.transform().SetLocalScale({tierRadius(i), 1.0f, tierRadius(i)});
    cylinder.AddComponent<engine::MeshFilter>().mesh = cylinderMesh;
    // Each cylinder gets its own material: the tower colours them one by one, and each glows
    // brightly for a moment as it lights.
    cylinder.AddComponent<engine::MeshRenderer>().material = std::make_shared<engine::Material>("Cylinder");
    cylinder.AddComponent<GlowPulse>();
  }

  engine::GameObject& confetti = world.CreateObject("Confetti", &root);
  confetti.transform().SetLocalPosition({0.0f, towerHeight, 0.0f});
  auto& particles = confetti.AddComponent<engine::ParticleSystem>();
  particles.duration = values.confettiSeconds;
  particles.count = 24;
  particles.speed = 4.0f;
  particles.size = 0.16f;
  particles.gravity = 6.0f;
  particles.color = kLitColor;

  auto& tower = root.AddComponent<Tower>();
  tower.cylindersParent = cylinders.ref();
  tower.litColor = kLitColor;
  tower.confettiParticles = &particles;
  tower.towerBonusEvent = &CrowdEvents::towerBonus;
}

}  // namespace tc
