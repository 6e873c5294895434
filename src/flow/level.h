#pragma once
#include <memory>
#include <vector>

#include "flow/core/level_events.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "terrain/terrain_generator_data.h"

namespace tc {

// Sits on the root of each level template: watches the level's enemy groups and announces, once,
// through LevelEvents::onLevelComplete, that all of them are empty.
class Level : public engine::Component {
 public:
  // The level-complete event under the level's own name; the event itself lives in LevelEvents,
  // so the crowd can join it without depending on levels.
  using OnLevelComplete = LevelEvents::OnLevelComplete;
  static constexpr OnLevelComplete& onLevelComplete = LevelEvents::onLevelComplete;

  // The level's saved ground.
  std::shared_ptr<const TerrainGeneratorData> levelData;
  // Nodes whose children are the level's enemies; the level is won when none has a child left.
  std::vector<engine::ObjectRef> enemyParentsThatTriggerLevelComplete;
  // Latched true when the level is won.
  bool levelComplete = false;

  // Tests the watched groups once and announces the win when all are empty.
  void CheckForLevelComplete();
  // The level's saved ground.
  const std::shared_ptr<const TerrainGeneratorData>& GetLevelData() const { return levelData; }

 protected:
  void FixedUpdate() override;
};

}  // namespace tc
