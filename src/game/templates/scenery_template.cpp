#include "game/templates/scenery_template.h"

#include <cmath>
#include <cstdint>

#include "game/templates/figure_model.h"
#include "platform/core/world.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace tc {
namespace {

// Far enough that the haze hides where the land ends, from anywhere along a level.
constexpr float kReach = 70.0f;
// The banks sit a hair below the field's top, so where the two meet nothing flickers.
constexpr float kBankTop = -0.005f;
constexpr float kBankDepth = 1.0f;
constexpr float kEdgeWidth = 0.35f;
constexpr float kEdgeHeight = 0.14f;
// Trees keep this far from the field, so none stands in front of the crowd or a gate.
constexpr float kTreeMargin = 1.5f;
constexpr float kTreeSpacing = 3.2f;

const glm::vec4 kBankColor = HexColor(0x8FCB5F);
const glm::vec4 kEdgeColor = HexColor(0x7DBA52);
const glm::vec4 kCrownColor = HexColor(0x4E9A3A);
const glm::vec4 kTrunkColor = HexColor(0x8A5A32);
const glm::vec4 kRockColor = HexColor(0xB7B2A8);

// A fixed scatter: the same level always shows the same land, and the game's random numbers
// are left to play.
float Scatter(std::uint32_t n) {
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  return static_cast<float>(n & 0xFFFFu) / 65535.0f;
}

engine::GameObject& Piece(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, glm::vec3 position = glm::vec3(0.0f),
                          float scale = 1.0f) {
  engine::GameObject& object = parent.world().CreateObject(name, &parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalScale(glm::vec3(scale));
  object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
  object.AddComponent<engine::MeshRenderer>().material = std::move(material);
  return object;
}

std::shared_ptr<engine::Material> Colored(glm::vec4 color, glm::vec4 second = glm::vec4(1.0f)) {
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  material->SetVector("_SecondColor", second);
  return material;
}

// Boxes of land around the field's rectangle: both sides, behind the start and past the end.
std::shared_ptr<engine::Mesh> BanksMesh(const TerrainLayout::Extent& g) {
  const float y = kBankTop - kBankDepth * 0.5f;
  const float back = g.min.y - kReach, front = g.max.y + kReach;
  const float sideWidth = kReach;
  engine::MeshBuilder b;
  b.Box({g.min.x - sideWidth * 0.5f, y, (back + front) * 0.5f}, {sideWidth, kBankDepth, front - back});
  b.Box({g.max.x + sideWidth * 0.5f, y, (back + front) * 0.5f}, {sideWidth, kBankDepth, front - back});
  b.Box({(g.min.x + g.max.x) * 0.5f, y, (back + g.min.y) * 0.5f}, {g.max.x - g.min.x, kBankDepth, g.min.y - back});
  b.Box({(g.min.x + g.max.x) * 0.5f, y, (g.max.y + front) * 0.5f}, {g.max.x - g.min.x, kBankDepth, front - g.max.y});
  return b.Build();
}

// A low ridge along each long side: the field reads as a bounded place to dig in.
std::shared_ptr<engine::Mesh> EdgeMesh(const TerrainLayout::Extent& g) {
  const float length = g.max.y - g.min.y + kEdgeWidth * 2.0f;
  const float z = (g.min.y + g.max.y) * 0.5f;
  engine::MeshBuilder b;
  b.Box({g.min.x - kEdgeWidth * 0.5f, kEdgeHeight * 0.5f, z}, {kEdgeWidth, kEdgeHeight, length});
  b.Box({g.max.x + kEdgeWidth * 0.5f, kEdgeHeight * 0.5f, z}, {kEdgeWidth, kEdgeHeight, length});
  b.Box({(g.min.x + g.max.x) * 0.5f, kEdgeHeight * 0.5f, g.min.y - kEdgeWidth * 0.5f},
        {g.max.x - g.min.x, kEdgeHeight, kEdgeWidth});
  return b.Build();
}

// A round low-poly crown on a short trunk, about 2.2 units tall at scale 1.
std::shared_ptr<engine::Mesh> TreeMesh() {
  engine::MeshBuilder b;
  b.Cylinder({0.0f, 0.0f, 0.0f}, 0.16f, 0.8f, 6, {0.0f, true});
  b.Sphere({0.0f, 1.35f, 0.0f}, 0.75f, 7, 4);
  return b.Build();
}

std::shared_ptr<engine::Mesh> RockMesh() {
  engine::MeshBuilder b;
  b.Sphere({0.0f, 0.05f, 0.0f}, 0.35f, 5, 3);
  return b.Build();
}

}  // namespace

void BuildScenery(engine::GameObject& parent, const TerrainLayout::Extent& ground) {
  engine::GameObject& scenery = parent.world().CreateObject("Scenery", &parent);
  Piece(scenery, "Banks", BanksMesh(ground), Colored(kBankColor));
  Piece(scenery, "Field Edge", EdgeMesh(ground), Colored(kEdgeColor));
  const auto tree = TreeMesh();
  const auto rock = RockMesh();
  const auto crown = Colored(kCrownColor, kTrunkColor);
  const auto stone = Colored(kRockColor);
  std::uint32_t n = 1;
  for (float z = ground.min.y - 12.0f; z < ground.max.y + 30.0f; z += kTreeSpacing)
    for (const float side : {-1.0f, 1.0f}) {
      const float edge = side < 0.0f ? ground.min.x : ground.max.x;
      // Thicker further out: a row near the field, more behind it.
      for (int row = 0; row < 3; ++row, ++n) {
        if (Scatter(n * 7u) < 0.25f) continue;
        const float out = kTreeMargin + static_cast<float>(row) * 3.5f + Scatter(n * 13u) * 2.5f;
        const glm::vec3 at(edge + side * out, kBankTop, z + (Scatter(n * 17u) - 0.5f) * kTreeSpacing);
        if (Scatter(n * 23u) < 0.2f)
          Piece(scenery, "Rock", rock, stone, at, 0.7f + Scatter(n * 29u) * 0.8f);
        else
          Piece(scenery, "Tree", tree, crown, at, 0.8f + Scatter(n * 31u) * 0.6f);
      }
    }
}

}  // namespace tc
