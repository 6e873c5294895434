#include "game/templates/tower_template.h"

#include <cmath>
#include <memory>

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
  float cylinderRadius = 1.2f;
  float cylinderHeight = 0.5f;
  // The trigger spans the trench's centre where the final run pulls every soldier, and is deep
  // enough that a fast soldier cannot cross it between two physics steps.
  glm::vec3 triggerSize{4.0f, 3.0f, 2.0f};
  float confettiSeconds = 3.0f;
};

// The stone the tower's cylinders light up over: a grey stack of the same size, a little thinner,
// always shown.
const glm::vec4 kShellColor{0xB9 / 255.0f, 0xC2 / 255.0f, 0xCC / 255.0f, 1.0f};
// A lit cylinder gives a little light of its own.
constexpr float kLitGlow = 0.3f;

std::shared_ptr<engine::Mesh> MakeCylinderMesh(float radius, float height) {
  constexpr int kSegments = 16;
  return engine::MeshBuilder().Cylinder(glm::vec3(0.0f), radius, height, kSegments).Build();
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
  engine::GameObject& shell = world.CreateObject("Shell", &root);
  // Slightly lower than the stack, so that the top cylinder, once lit, covers its top.
  shell.AddComponent<engine::MeshFilter>().mesh = MakeCylinderMesh(values.cylinderRadius * 0.94f, towerHeight - 0.02f);
  shell.AddComponent<engine::MeshRenderer>().material->color = kShellColor;

  engine::GameObject& cylinders = world.CreateObject("Cylinders", &root);
  const std::shared_ptr<engine::Mesh> cylinderMesh = MakeCylinderMesh(values.cylinderRadius, values.cylinderHeight);
  for (int i = 0; i < values.cylinderCount; ++i) {
    engine::GameObject& cylinder = world.CreateObject("Cylinder " + std::to_string(i), &cylinders);
    cylinder.transform().SetLocalPosition({0.0f, values.cylinderHeight * static_cast<float>(i), 0.0f});
    cylinder.AddComponent<engine::MeshFilter>().mesh = cylinderMesh;
    // Each cylinder gets its own material: the tower colours them one by one.
    auto material = std::make_shared<engine::Material>("Cylinder");
    material->SetFloat("_Glow", kLitGlow);
    cylinder.AddComponent<engine::MeshRenderer>().material = material;
  }

  engine::GameObject& confetti = world.CreateObject("Confetti", &root);
  confetti.transform().SetLocalPosition({0.0f, towerHeight, 0.0f});
  auto& particles = confetti.AddComponent<engine::ParticleSystem>();
  particles.duration = values.confettiSeconds;
  particles.count = 48;
  particles.speed = 4.0f;
  particles.size = 0.18f;
  particles.gravity = 4.0f;
  particles.multicolor = true;

  auto& tower = root.AddComponent<Tower>();
  tower.cylindersParent = cylinders.ref();
  tower.confettiParticles = &particles;
  tower.towerBonusEvent = &CrowdEvents::towerBonus;
}

}  // namespace tc
