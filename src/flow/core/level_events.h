#pragma once
#include "platform/core/static_event.h"

namespace tc {

// What a level announces to the pieces that play in it: that it has been placed, and that it has
// been won.
struct LevelEvents {
  using OnLevelComplete = engine::StaticEvent<>;
  using OnLevelInstantiated = engine::StaticEvent<>;

  // Raised once per level when every enemy group it watches is empty.
  static OnLevelComplete onLevelComplete;
  // Raised after a level has been placed and its ground built.
  static OnLevelInstantiated onLevelInstantiated;
};

}  // namespace tc
