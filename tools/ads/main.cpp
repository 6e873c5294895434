// trenchcrowd-ads: replays a script of ad requests and native reports against a channel's
// placements and prints every decision the kit makes, one JSON line each.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ads/ad_asset_loader.h"
#include "ads/enum_names.h"
#include "replay_event.h"
#include "replay_session.h"

namespace {

constexpr int kBadInput = 2;

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Replays ad requests and native reports against a channel's placements."};
  app.require_subcommand(1);
  CLI::App* replay = app.add_subcommand("replay", "Run the kit on a script and print its decisions as JSON lines.");

  std::string channelName;
  tc::ReplayOptions options;
  options.assets = engine::Resources::DefaultRoot();
  std::string settingsFile;
  std::string scriptFile;
  std::string native = "record";
  std::string faultName;
  replay->add_option("--channel", channelName, "Channel whose placements are used (NONE, OPPO, VIVO, ...)")->required();
  replay->add_option("--assets", options.assets, "Assets folder (placements under ads/Init/CHANNEL)");
  replay->add_option("--settings", settingsFile, "Kit settings file (default: ASSETS/ads/settings.json)");
  replay->add_option("--script", scriptFile, "Script of JSON lines")->required();
  replay->add_option("--native", native, "Native layer: record (only the script reports) or sim (simulated ads)")
      ->check(CLI::IsMember({"record", "sim"}));
  replay->add_option("--fault", faultName,
                     "Fault preset of the simulated layer (None, RewardAfterClose, CloseTwice, NoClose, NoFill, "
                     "LateFailure); needs --native sim");
  replay->add_option("--frame-time", options.frameTime, "Real seconds per frame")->check(CLI::PositiveNumber);
  replay->add_option("--until", options.until, "Stop at this time instead of one second after the last event")
      ->check(CLI::NonNegativeNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kBadInput;
  }

  const std::optional<tc::Channel> channel = tc::EnumFromName<tc::Channel>(channelName);
  if (!channel) {
    std::cerr << "--channel: unknown channel \"" << channelName
              << "\" (NONE, OPPO, VIVO, XIAOMI, HUAWEI, TOPON, P_233, P_4399)\n";
    return kBadInput;
  }
  options.channel = *channel;
  options.native = native == "sim" ? tc::ReplayOptions::Native::Sim : tc::ReplayOptions::Native::Record;
  if (!faultName.empty()) {
    const std::optional<engine::SimulatedFault> fault = engine::SimulatedFaultFromName(faultName);
    if (!fault) {
      std::cerr << "--fault: unknown preset \"" << faultName
                << "\" (None, RewardAfterClose, CloseTwice, NoClose, NoFill, LateFailure)\n";
      return kBadInput;
    }
    if (options.native != tc::ReplayOptions::Native::Sim) {
      std::cerr << "--fault: the fault presets belong to the simulated layer; add --native sim\n";
      return kBadInput;
    }
    options.fault = *fault;
  }
  // Paths on the command line are the caller's, relative to the working folder.
  options.assets = std::filesystem::absolute(options.assets);
  options.settings = settingsFile.empty() ? options.assets / tc::AdAssetLoader::kSettingsFile
                                          : std::filesystem::absolute(settingsFile);

  std::string error;
  const std::optional<tc::MOXAdEditor> settings =
      tc::AdAssetLoader(engine::Resources(options.assets)).LoadSettings(options.settings, error);
  if (!settings) {
    std::cerr << "kit settings not loaded: " << error << '\n';
    return kBadInput;
  }

  const std::optional<std::string> script = ReadFile(scriptFile);
  if (!script) {
    std::cerr << "--script: cannot read \"" << scriptFile << "\"\n";
    return kBadInput;
  }
  std::vector<tc::ReplayEvent> events;
  try {
    events = tc::ParseReplayScript(*script, scriptFile);
  } catch (const std::runtime_error& e) {
    std::cerr << e.what() << '\n';
    return kBadInput;
  }

  tc::ReplaySession session(options, *settings, std::cout);
  session.Run(events);
  return 0;
}
