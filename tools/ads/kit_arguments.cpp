#include "kit_arguments.h"

#include "ads/ad_asset_loader.h"
#include "ads/enum_names.h"
#include "platform/core/resources.h"

namespace tc {

void KitArguments::AddPlacementOptions(CLI::App& command) {
  assets_ = engine::Resources::DefaultRoot();
  command.add_option("--channel", channel_, "Channel whose placements are used (NONE, OPPO, VIVO, ...)")->required();
  command.add_option("--assets", assets_, "Assets folder (placements under Ad/Init/CHANNEL)");
}

void KitArguments::AddRunOptions(CLI::App& command, std::string defaultNative) {
  native_ = std::move(defaultNative);
  command.add_option("--settings", settingsFile_, "Kit settings file (default: ASSETS/ads/settings.json)");
  command.add_option("--native", native_, "Native layer: record (only the script reports) or sim (simulated ads)")
      ->check(CLI::IsMember({"record", "sim"}));
  command.add_option("--fault", fault_,
                     "Fault preset of the simulated layer (None, RewardAfterClose, CloseTwice, NoClose, NoFill, "
                     "LateFailure); needs --native sim");
}

std::optional<ReplayOptions> KitArguments::Resolve(std::ostream& err) {
  ReplayOptions options;
  const std::optional<Channel> channel = EnumFromName<Channel>(channel_);
  if (!channel) {
    err << "--channel: unknown channel \"" << channel_ << "\" (NONE, OPPO, VIVO, XIAOMI, HUAWEI, TOPON, P_233, P_4399)\n";
    return std::nullopt;
  }
  options.channel = *channel;
  options.native = native_ == "sim" ? ReplayOptions::Native::Sim : ReplayOptions::Native::Record;
  // An empty text means the option was not given, and the simulated settings keep the fault they
  // start with.
  if (!fault_.empty()) {
    const std::optional<engine::SimulatedFault> fault = engine::SimulatedFaultFromName(fault_);
    if (!fault) {
      err << "--fault: unknown preset \"" << fault_
          << "\" (None, RewardAfterClose, CloseTwice, NoClose, NoFill, LateFailure)\n";
      return std::nullopt;
    }
    // Tested after the name, so an unknown preset is reported first even with the record layer.
    if (options.native != ReplayOptions::Native::Sim) {
      err << "--fault: the fault presets belong to the simulated layer; add --native sim\n";
      return std::nullopt;
    }
    options.simulated.fault = *fault;
  }
  // Paths on the command line are the caller's, relative to the working folder.
  options.assets = std::filesystem::absolute(assets_);
  // The default builds on the assets path made absolute just above, so it follows --assets.
  options.settings = settingsFile_.empty() ? options.assets / AdAssetLoader::kSettingsFile
                                           : std::filesystem::absolute(settingsFile_);

  std::string error;
  const std::optional<MOXAdEditor> settings = AdAssetLoader(engine::Resources(options.assets)).LoadSettings(options.settings, error);
  if (!settings) {
    err << "kit settings not loaded: " << error << '\n';
    return std::nullopt;
  }
  // Reached only when every check has passed; a failed Resolve leaves settings_ as it was.
  settings_ = *settings;
  // The command line wins over the channel in the file, so settings and options agree.
  settings_.channel = options.channel;
  return options;
}

}  // namespace tc
