#pragma once
#include "platform/core/static_event.h"

namespace tc {

// What a level announces to the pieces that play in it: that it has been placed, that it has been
// won, and how the win panel unfolds.
struct LevelEvents {
  using OnLevelComplete = engine::StaticEvent<>;
  using OnLevelInstantiated = engine::StaticEvent<>;
  using OnStarShown = engine::StaticEvent<int>;
  using OnWinShown = engine::StaticEvent<>;

  // Raised once per level when every enemy group it watches is empty.
  static OnLevelComplete onLevelComplete;
  // Raised after a level has been placed and its ground built.
  static OnLevelInstantiated onLevelInstantiated;
  // Raised as the win panel shows each earned star, with the star's index from 0.
  static OnStarShown onStarShown;
  // Raised once as the win panel appears.
  static OnWinShown onWinShown;
};

}  // namespace tc
