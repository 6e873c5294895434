#pragma once

#include "ads/mox_ad_editor.h"

namespace engine {
class Resources;
class World;
}  // namespace engine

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
  // The same with the settings of the world's assets (ReadSettings).
  static void Install(engine::World& world);

  // The kit settings of the assets; the defaults when the file is missing or bad, which the kit's
  // log reports by the defaults' logging setting.
  static MOXAdEditor ReadSettings(const engine::Resources& resources);
};

}  // namespace tc
