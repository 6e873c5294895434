#include "flow/core/level_events.h"

namespace tc {

LevelEvents::OnLevelComplete LevelEvents::onLevelComplete{engine::kResetBetweenWorlds};
LevelEvents::OnLevelInstantiated LevelEvents::onLevelInstantiated{engine::kResetBetweenWorlds};
LevelEvents::OnStarShown LevelEvents::onStarShown{engine::kResetBetweenWorlds};
LevelEvents::OnWinShown LevelEvents::onWinShown{engine::kResetBetweenWorlds};

}  // namespace tc
