#pragma once
#include <string>
#include <vector>

#include "flow/core/level_events.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tc {

class TerrainGenerator;

// The level spawner: places the level template for the stored level number under its own node
// and has the ground built from that level's data, then tells LevelEvents::onLevelInstantiated.
class LevelManager : public engine::Component {
 public:
  // The level-placed event under the spawner's own name; it lives in LevelEvents (see Level).
  using OnLevelInstantiated = LevelEvents::OnLevelInstantiated;
  static constexpr OnLevelInstantiated& onLevelInstantiated = LevelEvents::onLevelInstantiated;

  // Builds the ground from a level's data.
  engine::Ref<TerrainGenerator> terrainGenerator;
  // Names of the level templates in play order (each root carries a Level); at least one.
  std::vector<std::string> levelsTemplates;
  // Level number in use, read from the store when created.
  int level = 0;

  // Replaces the placed level with the one for the level number, then builds its ground.
  void SpawnLevel();
  // Stores the next level number and places that level.
  void SpawnNextLevel();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace tc
