#include "terrain/sphere_spawner.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/hsv_color.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace tc {

void SphereSpawner::Start() { StartRoutine(Spawn()); }

engine::Routine SphereSpawner::Spawn() {
  // The first sphere appears before any wait. The timer is read again each round, so a changed
  // value applies from the next wait on.
  while (true) {
    SpawnOne();
    co_await engine::WaitSeconds{timer};
  }
}

void SphereSpawner::SpawnOne() {
  engine::LogDebug("fz");
  engine::World& w = world();
  engine::GameObject& sphere =
      w.Instantiate(sphereTemplate, engine::Placement{.position = transform().position(), .parent = &gameObject()});
  if (auto* renderer = sphere.GetComponent<engine::MeshRenderer>()) {
    // A material of its own: the template's is shared by every sphere.
    auto material = std::make_shared<engine::Material>(*renderer->material);
    material->color = engine::HsvToRgb(w.random().Range(0.0f, 1.0f), 1.0f, 1.0f);
    renderer->material = std::move(material);
  }
  sphere.transform().SetLocalScale(sphere.transform().localScale() * w.random().Range(1.0f, 2.0f));
}

}  // namespace tc
