#include "game/templates/castle_template.h"

#include "crowd/castle.h"
#include "game/templates/game_layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace tc {
namespace {

// The editor values of the castle, in one place.
struct CastleValues {
  // A gateway as wide as the tower's trigger, so that the final run goes straight through.
  float gatewayWidth = 4.0f;
  float wallWidth = 4.0f;
  float wallHeight = 5.0f;
  float depth = 1.0f;
  float doorHeight = 4.0f;
  // The door slides on a track above the gateway: closed it stands on the ground (local y
  // -doorLift), open it sits at the track (local y 0), its lower edge above every soldier.
  float doorLift = 5.0f;
  glm::vec4 stoneColor{0.55f, 0.52f, 0.48f, 1.0f};
  glm::vec4 doorColor{0.45f, 0.3f, 0.15f, 1.0f};
};

// A solid block on the ground layer, so that soldiers' probes steer around it.
engine::GameObject& AddBlock(engine::GameObject& parent, const char* name, glm::vec3 centre, glm::vec3 size,
                             glm::vec4 color) {
  engine::GameObject& block = parent.world().CreateObject(name, &parent);
  block.SetLayer(GameLayers::kTerrain);
  block.transform().SetLocalPosition(centre);
  block.AddComponent<engine::BoxCollider>().SetSize(size);
  block.AddComponent<engine::MeshRenderer>().material->color = color;
  return block;
}

}  // namespace

void BuildCastleTemplate(engine::GameObject& root) {
  const CastleValues values;
  root.SetName("Castle");
  const float wallX = (values.gatewayWidth + values.wallWidth) * 0.5f;
  const glm::vec3 wallSize(values.wallWidth, values.wallHeight, values.depth);
  AddBlock(root, "Left Wall", {-wallX, values.wallHeight * 0.5f, 0.0f}, wallSize, values.stoneColor);
  AddBlock(root, "Right Wall", {wallX, values.wallHeight * 0.5f, 0.0f}, wallSize, values.stoneColor);

  engine::GameObject& track = root.world().CreateObject("Door Track", &root);
  track.transform().SetLocalPosition({0.0f, values.doorLift + values.doorHeight * 0.5f, 0.0f});
  engine::GameObject& door = AddBlock(track, "Door", {0.0f, -values.doorLift, 0.0f},
                                      {values.gatewayWidth, values.doorHeight, values.depth}, values.doorColor);
  root.AddComponent<Castle>().door = door.ref();
}

}  // namespace tc
