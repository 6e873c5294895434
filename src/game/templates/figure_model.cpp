#include "game/templates/figure_model.h"

#include "platform/core/game_object.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace tc {
namespace {

using engine::FigurePart::kBody;
using engine::FigurePart::kHead;
using engine::FigurePart::kLeftArm;
using engine::FigurePart::kLeftLeg;
using engine::FigurePart::kRightArm;
using engine::FigurePart::kRightLeg;

// The soldier shows a bare head; the enemy wears a helmet of its second colour over it.
std::shared_ptr<engine::Mesh> BuildFigure(bool helmet) {
  engine::MeshBuilder b;
  const float feet = engine::kFigureFeetY;
  const float hip = engine::kFigureHipY;
  const float shoulder = engine::kFigureShoulderY;
  b.Box({-0.055f, (feet + hip + 0.02f) * 0.5f, 0.0f}, {0.07f, hip + 0.02f - feet, 0.08f}, {kLeftLeg});
  b.Box({0.055f, (feet + hip + 0.02f) * 0.5f, 0.0f}, {0.07f, hip + 0.02f - feet, 0.08f}, {kRightLeg});
  b.Capsule({0.0f, -0.01f, 0.0f}, 0.115f, 0.27f, 6, {kBody});
  b.Box({-0.145f, shoulder - 0.075f, 0.0f}, {0.055f, 0.16f, 0.06f}, {kLeftArm});
  b.Box({0.145f, shoulder - 0.075f, 0.0f}, {0.055f, 0.16f, 0.06f}, {kRightArm});
  b.Sphere({0.0f, 0.2f, 0.0f}, 0.09f, 6, 3, {kHead, true});
  if (helmet) b.Cylinder({0.0f, 0.21f, 0.0f}, 0.1f, 0.07f, 6, {kHead, true});
  return b.Build();
}

}  // namespace

const std::shared_ptr<engine::Mesh>& SoldierFigureMesh() {
  // Built once and never changed: every soldier of every world shares it.
  static const std::shared_ptr<engine::Mesh> mesh = BuildFigure(/*helmet=*/false);
  return mesh;
}

const std::shared_ptr<engine::Mesh>& EnemyFigureMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = BuildFigure(/*helmet=*/true);
  return mesh;
}

void AddFigureLook(engine::GameObject& object, const std::shared_ptr<engine::Mesh>& mesh, glm::vec4 body, glm::vec4 second) {
  object.AddComponent<engine::MeshFilter>().mesh = mesh;
  auto& material = *object.AddComponent<engine::MeshRenderer>().material;
  material.color = body;
  material.SetVector("_SecondColor", second);
}

void AddBlobShadow(engine::GameObject& object, float radius, float halfHeight) {
  auto& shadow = object.AddComponent<engine::BlobShadow>();
  shadow.radius = radius;
  // Just above the feet, so it lies on the floor the body stands on.
  shadow.height = halfHeight - 0.01f;
}

void SetSplashLook(engine::ParticleSystem& particles) {
  particles.count = 12;
  particles.size = 0.17f;
  particles.speed = 2.4f;
  particles.gravity = 8.0f;
}

glm::vec4 HexColor(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace tc
