#include "game/sandbox_scene.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "terrain/planet.h"
#include "terrain/sky.h"
#include "terrain/sphere_spawner.h"

namespace tc {
namespace {

// The editor values of the scene, in one place.
struct SandboxValues {
  float sphereRadius = 0.35f;
  float sphereSeconds = 20.0f;  // a sphere's life: enough to land and roll off the planet
  glm::vec3 spawnerPosition{1.2f, 10.0f, 0.0f};  // off the top, so that the spheres roll aside
  float cameraDistance = 24.0f;
  float cameraHeight = 1.0f;
  std::int32_t planetResolution = 240;
  float planetRadius = 5.0f;
  float noiseMagnitude = 2.0f;
  float noiseStep = 1.3f;
  glm::vec4 planetColor{0.45f, 0.72f, 0.32f, 1.0f};
  glm::vec4 cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// Gives a spawned sphere a collider as large as it is drawn (colliders do not follow the
// object's scale), and a limited life so the scene does not fill up.
class SandboxSphere : public engine::Component {
 protected:
  void Start() override {
    const SandboxValues values;
    gameObject().GetComponent<engine::SphereCollider>()->SetRadius(values.sphereRadius * transform().localScale().x);
    world().Destroy(gameObject(), values.sphereSeconds);
  }
};

void BuildSandboxSphere(engine::GameObject& root) {
  const SandboxValues values;
  root.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder().Sphere({0, 0, 0}, values.sphereRadius, 14, 8).Build();
  root.AddComponent<engine::MeshRenderer>();
  auto& body = root.AddComponent<engine::Rigidbody>();
  // A flat scene: the spheres stay in the planet's plane.
  body.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotation);
  root.AddComponent<engine::SphereCollider>().SetRadius(values.sphereRadius);
  root.AddComponent<SandboxSphere>();
}

void BuildPlanet(engine::World& world, const SandboxValues& values) {
  engine::GameObject& object = world.CreateObject("Planet");
  auto& filter = object.AddComponent<engine::MeshFilter>();
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.material->color = values.planetColor;
  // The disc faces the camera, away from the light: it glows a little so that it reads as lit.
  renderer.material->SetFloat("_Glow", 0.45f);
  object.AddComponent<engine::EdgeCollider>();
  auto& planet = object.AddComponent<Planet>();
  planet.filter = &filter;
  planet.resolution = values.planetResolution;
  planet.radius = values.planetRadius;
  planet.noiseMagnitude = values.noiseMagnitude;
  planet.noiseStep = values.noiseStep;
}

// A few clouds far behind the planet; the sky carries them along with the camera.
void BuildSky(engine::World& world, const engine::GameObject& camera, const SandboxValues& values) {
  engine::GameObject& skyObject = world.CreateObject("Sky");
  skyObject.AddComponent<Sky>().target = camera.ref();
  auto cloudMaterial = std::make_shared<engine::Material>("Cloud");
  cloudMaterial->color = values.cloudColor;
  cloudMaterial->SetFloat("_Glow", 0.6f);
  const std::shared_ptr<engine::Mesh> puff = engine::MeshBuilder().Sphere({0, 0, 0}, 1.0f, 12, 6).Build();
  const glm::vec3 puffs[] = {{-9, 17, 70}, {-6.5f, 17.5f, 70}, {-4, 16.8f, 70}, {8, 10, 70}, {10.5f, 10.6f, 70}};
  for (const glm::vec3& at : puffs) {
    engine::GameObject& cloud = world.CreateObject("Cloud", &skyObject);
    cloud.transform().SetLocalPosition(at);
    cloud.transform().SetLocalScale({2.2f, 1.3f, 1.0f});
    cloud.AddComponent<engine::MeshFilter>().mesh = puff;
    cloud.AddComponent<engine::MeshRenderer>().material = cloudMaterial;
  }
}

void BuildSandboxScene(engine::World& world) {
  const SandboxValues values;
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, values.cameraHeight, -values.cameraDistance});
  camera.AddComponent<engine::Camera>();
  BuildSky(world, camera, values);
  BuildPlanet(world, values);
  engine::GameObject& spawnerObject = world.CreateObject("SphereSpawner");
  spawnerObject.transform().SetPosition(values.spawnerPosition);
  auto& spawner = spawnerObject.AddComponent<SphereSpawner>();
  spawner.sphereTemplate = kSandboxSphereTemplate;
  spawner.timer = 0.5f;
}

}  // namespace

void RegisterSandboxScene(engine::World& world) {
  world.RegisterTemplate(kSandboxSphereTemplate, BuildSandboxSphere);
  world.RegisterScene(kSandboxSceneIndex, kSandboxSceneName, BuildSandboxScene);
}

}  // namespace tc
