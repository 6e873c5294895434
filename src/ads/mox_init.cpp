/*
 * Brings the ad kit into a world in two stages: Install registers templates and a start-up hook,
 * and the hook later instantiates the manager. Templates must be registered before the hook runs,
 * because AdManageInit creates the manager by template name.
 */
#include "ads/mox_init.h"

#include "ads/ad_asset_loader.h"
#include "ads/mox_ad_manager.h"
#include "ads/mox_bridge.h"
#include "ads/mox_log.h"
#include "platform/core/world.h"
#include "services/mox_tools.h"

namespace tc {

void MOXInit::AdManageInit() {
  if (isInit) return;
  isInit = true;
  engine::World& world = engine::World::Current();
  world.Instantiate(MOXAdManager::kTemplateName).SetName(std::string(MOXAdManager::kTemplateName));
}

void MOXInit::Install(engine::World& world, const MOXAdEditor& settings) {
  // A template already present is kept, and in that case the settings passed in are not used.
  if (!world.HasTemplate(MOXAdManager::kTemplateName)) MOXAdManager::RegisterTemplate(world, settings);
  if (!world.HasTemplate(MOXBridge::kTemplateName)) MOXBridge::RegisterTemplate(world);
  if (!world.HasTemplate(MOXTools::kTemplateName)) MOXTools::RegisterTemplate(world);
  world.AddStartupHook([](engine::World&) { AdManageInit(); });
}

void MOXInit::Install(engine::World& world) { Install(world, ReadSettings(world.resources())); }

MOXAdEditor MOXInit::ReadSettings(const engine::Resources& resources) {
  std::string error;
  if (std::optional<MOXAdEditor> settings = AdAssetLoader(resources).LoadSettings(error)) return *settings;
  const MOXAdEditor defaults;
  // The reason is logged under the defaults' own switch, as no loaded settings exist to ask.
  MOXLog(defaults.isLog, "kit settings not loaded: " + error);
  return defaults;
}

}  // namespace tc
