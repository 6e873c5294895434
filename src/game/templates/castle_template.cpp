#include "game/templates/castle_template.h"

#include <utility>

#include "crowd/castle.h"
#include "game/templates/figure_model.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace tc {
namespace {

// The editor values of the castle, in one place.
struct CastleValues {
  float gatewayWidth = kCastleGatewayWidth;
  float wallWidth = kCastleWallWidth;
  float wallHeight = 5.0f;
  float depth = 1.0f;
  float doorHeight = 4.0f;
  // The door slides on a track above the gateway: closed it stands on the ground (local y
  // -doorLift), open it sits at the track (local y 0), its lower edge above every soldier.
  float doorLift = 5.0f;
  // Light stone with a wooden door; battlements along the walls' tops.
  glm::vec4 stoneColor = HexColor(0xD9D2C5);
  glm::vec4 doorColor = HexColor(0x8A5A32);
  float merlonSize = 0.6f;
  // The walls face the camera away from the sun; a little light of their own keeps the stone
  // light and the door wooden instead of dark slabs.
  float glow = 0.35f;
};

// A solid block on the ground layer, so that soldiers' probes steer around it.
engine::GameObject& AddBlock(engine::GameObject& parent, const char* name, glm::vec3 centre, glm::vec3 size,
                             glm::vec4 color, float glow) {
  engine::GameObject& block = parent.world().CreateObject(name, &parent);
  block.SetLayer(GameLayers::kTerrain);
  block.transform().SetLocalPosition(centre);
  block.AddComponent<engine::BoxCollider>().SetSize(size);
  block.AddComponent<engine::MeshFilter>().mesh = engine::MeshBuilder().Box(glm::vec3(0.0f), size).Build();
  auto& material = *block.AddComponent<engine::MeshRenderer>().material;
  material.color = color;
  material.SetFloat("_Glow", glow);
  return block;
}

// Three square teeth along the top of a wall block, drawn only (the block collides).
void AddBattlements(engine::GameObject& wall, glm::vec3 wallSize, float merlon, glm::vec4 color, float glow) {
  engine::MeshBuilder teeth;
  for (int i = -1; i <= 1; ++i)
    teeth.Box({static_cast<float>(i) * (wallSize.x - merlon) * 0.5f, (wallSize.y + merlon) * 0.5f, 0.0f},
              {merlon, merlon, wallSize.z});
  engine::GameObject& top = wall.world().CreateObject("Battlements", &wall);
  top.AddComponent<engine::MeshFilter>().mesh = teeth.Build();
  auto& material = *top.AddComponent<engine::MeshRenderer>().material;
  material.color = color;
  material.SetFloat("_Glow", glow);
}

}  // namespace

void BuildCastleTemplate(engine::GameObject& root) {
  const CastleValues values;
  root.SetName("Castle");
  const float wallX = (values.gatewayWidth + values.wallWidth) * 0.5f;
  const glm::vec3 wallSize(values.wallWidth, values.wallHeight, values.depth);
  for (const auto& [name, x] : {std::pair{"Left Wall", -wallX}, std::pair{"Right Wall", wallX}}) {
    engine::GameObject& wall = AddBlock(root, name, {x, values.wallHeight * 0.5f, 0.0f}, wallSize, values.stoneColor, values.glow);
    AddBattlements(wall, wallSize, values.merlonSize, values.stoneColor, values.glow);
  }

  engine::GameObject& track = root.world().CreateObject("Door Track", &root);
  track.transform().SetLocalPosition({0.0f, values.doorLift + values.doorHeight * 0.5f, 0.0f});
  engine::GameObject& door = AddBlock(track, "Door", {0.0f, -values.doorLift, 0.0f},
                                      {values.gatewayWidth, values.doorHeight, values.depth}, values.doorColor, values.glow);
  root.AddComponent<Castle>().door = door.ref();
}

}  // namespace tc
