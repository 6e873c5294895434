#include "game/templates/tower_template.h"

#include <cmath>
#include <memory>

#include "crowd/tower.h"
#include "game/templates/crowd_events.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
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

// A closed cylinder standing on its base, shared by all the tower's pieces.
std::shared_ptr<engine::Mesh> MakeCylinderMesh(float radius, float height) {
  constexpr int kSegments = 16;
  auto mesh = std::make_shared<engine::Mesh>();
  for (int i = 0; i < kSegments; ++i) {
    const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kSegments;
    const glm::vec3 rim(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    mesh->vertices.push_back(rim);
    mesh->vertices.push_back(rim + glm::vec3(0.0f, height, 0.0f));
    mesh->uv.emplace_back(static_cast<float>(i) / kSegments, 0.0f);
    mesh->uv.emplace_back(static_cast<float>(i) / kSegments, 1.0f);
  }
  const auto bottomCentre = static_cast<std::uint32_t>(mesh->vertices.size());
  mesh->vertices.emplace_back(0.0f, 0.0f, 0.0f);
  mesh->vertices.emplace_back(0.0f, height, 0.0f);
  mesh->uv.emplace_back(0.5f, 0.0f);
  mesh->uv.emplace_back(0.5f, 1.0f);
  for (std::uint32_t i = 0; i < kSegments; ++i) {
    const std::uint32_t low = 2 * i, high = 2 * i + 1;
    const std::uint32_t nextLow = 2 * ((i + 1) % kSegments), nextHigh = nextLow + 1;
    mesh->triangles.insert(mesh->triangles.end(), {low, high, nextLow, nextLow, high, nextHigh});
    mesh->triangles.insert(mesh->triangles.end(), {bottomCentre, low, nextLow});
    mesh->triangles.insert(mesh->triangles.end(), {bottomCentre + 1, nextHigh, high});
  }
  mesh->RecalculateNormals();
  return mesh;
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

  engine::GameObject& cylinders = world.CreateObject("Cylinders", &root);
  const std::shared_ptr<engine::Mesh> cylinderMesh = MakeCylinderMesh(values.cylinderRadius, values.cylinderHeight);
  for (int i = 0; i < values.cylinderCount; ++i) {
    engine::GameObject& cylinder = world.CreateObject("Cylinder " + std::to_string(i), &cylinders);
    cylinder.transform().SetLocalPosition({0.0f, values.cylinderHeight * static_cast<float>(i), 0.0f});
    cylinder.AddComponent<engine::MeshFilter>().mesh = cylinderMesh;
    // Each cylinder gets its own material: the tower colours them one by one.
    cylinder.AddComponent<engine::MeshRenderer>().material = std::make_shared<engine::Material>("Cylinder");
  }

  engine::GameObject& confetti = world.CreateObject("Confetti", &root);
  confetti.transform().SetLocalPosition({0.0f, values.cylinderHeight * static_cast<float>(values.cylinderCount), 0.0f});
  auto& particles = confetti.AddComponent<engine::ParticleSystem>();
  particles.duration = values.confettiSeconds;

  auto& tower = root.AddComponent<Tower>();
  tower.cylindersParent = cylinders.ref();
  tower.confettiParticles = &particles;
  tower.towerBonusEvent = &CrowdEvents::towerBonus;
}

}  // namespace tc
