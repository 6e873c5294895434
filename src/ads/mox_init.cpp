#include "ads/mox_init.h"

#include "ads/ad_asset_loader.h"
#include "ads/mox_ad_manager.h"
#include "ads/mox_bridge.h"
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
  if (!world.HasTemplate(MOXAdManager::kTemplateName)) MOXAdManager::RegisterTemplate(world, settings);
  if (!world.HasTemplate(MOXBridge::kTemplateName)) MOXBridge::RegisterTemplate(world);
  if (!world.HasTemplate(MOXTools::kTemplateName)) MOXTools::RegisterTemplate(world);
  world.AddStartupHook([](engine::World&) { AdManageInit(); });
}

void MOXInit::Install(engine::World& world) {
  Install(world, AdAssetLoader(world.resources()).LoadSettings().value_or(MOXAdEditor{}));
}

}  // namespace tc
