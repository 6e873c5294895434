// Replays one scripted series of ad requests through the installed kit, on the installed game's
// placements and settings, and prints the kit's decisions as JSON lines.
#include <iostream>

#include "ads/ad_asset_loader.h"
#include "platform/core/resources.h"
#include "replay_event.h"
#include "replay_session.h"

int main() {
  tc::ReplayOptions options;
  options.channel = tc::Channel::NONE;
  options.assets = TC_INSTALLED_ASSETS_DIR;
  options.settings = options.assets / tc::AdAssetLoader::kSettingsFile;
  options.until = 0.5;
  std::string error;
  const std::optional<tc::MOXAdEditor> settings =
      tc::AdAssetLoader(engine::Resources(options.assets)).LoadSettings(options.settings, error);
  if (!settings) {
    std::cerr << "consumer: " << error << '\n';
    return 1;
  }
  tc::ReplaySession session(options, *settings, std::cout);
  session.Run(tc::ParseReplayScript("{\"at\": 0, \"request\": \"video\", \"callback\": true}\n", "consumer script"));
  return 0;
}
