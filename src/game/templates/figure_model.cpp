#include "game/templates/figure_model.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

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

// A figure's limbs, the near and the far mesh alike: legs reaching a little into the body, stub
// arms hanging from the shoulders.
struct Limb {
  glm::vec3 center, size;
  float part;
};
constexpr float kLegTop = engine::kFigureHipY + 0.02f;
constexpr float kLegY = (engine::kFigureFeetY + kLegTop) * 0.5f, kLegHeight = kLegTop - engine::kFigureFeetY;
constexpr float kArmY = engine::kFigureShoulderY - 0.075f;
constexpr Limb kLegs[] = {{{-0.055f, kLegY, 0.0f}, {0.07f, kLegHeight, 0.08f}, kLeftLeg},
                          {{0.055f, kLegY, 0.0f}, {0.07f, kLegHeight, 0.08f}, kRightLeg}};
constexpr Limb kArms[] = {{{-0.145f, kArmY, 0.0f}, {0.055f, 0.16f, 0.06f}, kLeftArm},
                          {{0.145f, kArmY, 0.0f}, {0.055f, 0.16f, 0.06f}, kRightArm}};

// The soldier shows a bare head; the enemy wears a helmet of its second colour over it.
std::shared_ptr<engine::Mesh> BuildFigure(bool helmet) {
  engine::MeshBuilder b;
  for (const Limb& leg : kLegs) b.Box(leg.center, leg.size, {leg.part});
  b.Capsule({0.0f, -0.01f, 0.0f}, 0.115f, 0.27f, 6, {kBody});
  for (const Limb& arm : kArms) b.Box(arm.center, arm.size, {arm.part});
  b.Sphere({0.0f, 0.2f, 0.0f}, 0.09f, 6, 3, {kHead, true});
  if (helmet) b.Cylinder({0.0f, 0.21f, 0.0f}, 0.1f, 0.07f, 6, {kHead, true});
  return b.Build();
}

// A limb seen from afar: two panes crossing along the diagonals of the limb's box. Together they
// reach every corner of the box, so from any side they show its outline.
void FarLimb(engine::MeshBuilder& b, const Limb& limb) {
  const glm::vec3 c = limb.center, h = limb.size * 0.5f;
  for (const float side : {1.0f, -1.0f}) {
    const glm::vec2 from(c.x - h.x, c.z - side * h.z), to(c.x + h.x, c.z + side * h.z);
    b.Quad({from.x, c.y - h.y, from.y}, {to.x, c.y - h.y, to.y}, {to.x, c.y + h.y, to.y}, {from.x, c.y + h.y, from.y}, {limb.part});
  }
}

// An upright six-sided prism with a pointed roof and no floor (never seen from the camera above),
// its corners where the round parts' rings have theirs.
void FarPrism(engine::MeshBuilder& b, float low, float high, float top, float lowRadius, float highRadius, engine::MeshTag tag) {
  auto corner = [](float radius, float y, int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 6.0f;
    return glm::vec3(radius * std::cos(a), y, radius * std::sin(a));
  };
  for (int i = 0; i < 6; ++i) {
    b.Quad(corner(lowRadius, low, i), corner(highRadius, high, i), corner(highRadius, high, i + 1), corner(lowRadius, low, i + 1), tag);
    b.Triangle(corner(highRadius, high, i), {0.0f, top, 0.0f}, corner(highRadius, high, i + 1), tag);
  }
}

// A square block with a low pointed roof and no floor (never seen from the camera above).
void FarBlock(engine::MeshBuilder& b, float low, float high, float top, float half, engine::MeshTag tag) {
  const glm::vec3 corners[4] = {{half, 0.0f, 0.0f}, {0.0f, 0.0f, half}, {-half, 0.0f, 0.0f}, {0.0f, 0.0f, -half}};
  const glm::vec3 up(0.0f, high, 0.0f), down(0.0f, low, 0.0f);
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a = corners[i], c = corners[(i + 1) % 4];
    b.Quad(a + down, a + up, c + up, c + down, tag);
    b.Triangle(a + up, {0.0f, top, 0.0f}, c + up, tag);
  }
}

// The same figure for the distance, in 46 triangles: the same parts, places, colours and rig, each
// part with as few faces as keep its outline and its light (the roofs catch the sun as the round
// tops do). Crossed panes for the limbs and no floors: not a closed solid, so both sides draw.
std::shared_ptr<engine::Mesh> BuildFarFigure(bool helmet) {
  engine::MeshBuilder b;
  for (const Limb& leg : kLegs) FarLimb(b, leg);
  FarPrism(b, -0.135f, 0.02f, 0.125f, 0.11f, 0.115f, {kBody});
  for (const Limb& arm : kArms) FarLimb(b, arm);
  // The enemy's head and helmet are of one colour: one flat-topped block as wide as the helmet.
  if (helmet) FarBlock(b, 0.15f, 0.28f, 0.28f, 0.1f, {kHead, true});
  else FarBlock(b, 0.15f, 0.245f, 0.29f, 0.09f, {kHead, true});
  return b.Build();
}

}  // namespace

const FigureMeshes& SoldierFigure() {
  // Built once and never changed: every soldier of every world shares them.
  static const FigureMeshes meshes{BuildFigure(/*helmet=*/false), BuildFarFigure(/*helmet=*/false)};
  return meshes;
}

const FigureMeshes& EnemyFigure() {
  static const FigureMeshes meshes{BuildFigure(/*helmet=*/true), BuildFarFigure(/*helmet=*/true)};
  return meshes;
}

void AddFigureLook(engine::GameObject& object, const FigureMeshes& meshes, glm::vec4 body, glm::vec4 second) {
  auto& filter = object.AddComponent<engine::MeshFilter>();
  filter.mesh = meshes.near;
  filter.farMesh = meshes.far;
  filter.farDistance = kFigureFarDistance;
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
