#include "ads/mox_init.h"

#include "ads/ad_asset_loader.h"
#include "ads/mox_ad_manager.h"
#include "ads/mox_bridge.h"
#include "ads/enum_names.h"
#include "platform/core/log.h"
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
  MOXAdEditor defaults;
  defaults.settingsLoaded = false;
  if (const std::optional<std::string> text = resources.ReadText(resources.PathOf(std::string(AdAssetLoader::kSettingsFile))))
    defaults.channel = AdAssetLoader::ParseSettingsChannel(*text).value_or(Channel::NONE);
  // Shown whatever the kit's logging says: a build without its settings shows no advertisement.
  engine::LogError("kit settings not loaded: " + error + "; channel " + NameOf(defaults.channel) +
                   " with default settings, and nothing pays out without an advertisement");
  return defaults;
}

}  // namespace tc
