#include "flow/level.h"

#include "flow/core/level_events.h"
#include "platform/core/game_object.h"

namespace tc {

void Level::FixedUpdate() {
  if (!levelComplete) CheckForLevelComplete();
}

void Level::CheckForLevelComplete() {
  for (engine::ObjectRef group : enemyParentsThatTriggerLevelComplete) {
    // A group node that is gone holds no enemies.
    if (engine::GameObject* node = group.get(); node && node->transform().childCount() > 0) return;
  }
  levelComplete = true;
  LevelEvents::onLevelComplete.Raise();
}

}  // namespace tc
