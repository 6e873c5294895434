#include "game/level_templates.h"

#include <memory>

#include "crowd/soldiers_parent.h"
#include "flow/level.h"
#include "game/level_objects.h"
#include "game/templates/ground_template.h"
#include "game/templates/scenery_template.h"
#include "terrain/terrain_layout.h"

namespace tc {
namespace {

// A body this far below the trench floor has fallen off the level.
constexpr float kFallenBelowFloor = 1.0f;

// Heights count down from 0: a trench floor 2 deep gives a lowestY of -3.
GroundArea CrowdGround(const LevelDefinition& level) {
  const TerrainLayout::Extent extent = TerrainLayout::GroundExtent(level.terrain->terrainSettings);
  return {.min = extent.min, .max = extent.max, .lowestY = -kTrenchFloorDepth - kFallenBelowFloor};
}

void BuildLevel(engine::GameObject& root, const LevelDefinition& level) {
  engine::World& world = root.world();
  root.SetName(level.name);
  auto& component = root.AddComponent<Level>();
  component.levelData = level.terrain;
  BuildScenery(root, TerrainLayout::GroundExtent(level.terrain->terrainSettings));
  for (const LevelObject& object : level.objects) {
    const LevelObjectKind& kind = *FindLevelObjectKind(object.templateName);
    const engine::Placement placement{
        .position = object.position,
        .rotation = glm::angleAxis(glm::radians(object.yawDegrees), glm::vec3(0, 1, 0)),
        .parent = &root,
        .local = true};
    engine::GameObject& placed = world.Instantiate(object.templateName, placement, [&](engine::GameObject& o) {
      if (!object.name.empty()) o.SetName(object.name);
      kind.apply(o, object.values);
    });
    if (kind.watched(object.values)) component.enemyParentsThatTriggerLevelComplete.push_back(placed.ref());
    if (auto* crowd = placed.GetComponent<SoldiersParent>()) {
      crowd->ground = CrowdGround(level);
      crowd->holdBeforePlay = true;
    }
  }
}

}  // namespace

std::vector<std::string> RegisterLevelTemplates(engine::World& world, const std::vector<LevelDefinition>& levels) {
  std::vector<std::string> names;
  for (const LevelDefinition& level : levels) {
    const std::string name = "Level:" + level.name;
    // The template keeps its own copy, so it stays valid whatever the caller does with the list.
    world.RegisterTemplate(name, [definition = std::make_shared<const LevelDefinition>(level)](
                                     engine::GameObject& root) { BuildLevel(root, *definition); });
    names.push_back(name);
  }
  return names;
}

}  // namespace tc
