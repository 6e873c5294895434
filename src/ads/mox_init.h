#pragma once

#include "ads/mox_ad_editor.h"

namespace engine {
class World;
}

namespace tc {

// The kit's automatic start: the engine's start-up hook creates the one ad manager before the
// first scene loads, so the facade works from the first frame on.
class MOXInit {
 public:
  // Whether the automatic start has run in this process.
  static inline bool isInit = false;

  // Creates the ad manager from its template, once per run.
  static void AdManageInit();

  // Sets the kit up in a world: the manager's, bridge's and service object's templates (those the
  // world does not have yet) and the start-up hook that runs AdManageInit.
  static void Install(engine::World& world, const MOXAdEditor& settings);
  // The same with the settings of the world's assets (defaults, after an error line, when the
  // settings file is missing or bad).
  static void Install(engine::World& world);
};

}  // namespace tc
