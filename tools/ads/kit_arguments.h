#pragma once
#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "ads/mox_ad_editor.h"
#include "replay_options.h"

namespace tc {

// The command-line options that say which placements the kit runs on and how, shared by the
// subcommands that run it or read its placements.
class KitArguments {
 public:
  // --channel (required) and --assets.
  void AddPlacementOptions(CLI::App& command);
  // --settings, --native (with its default) and --fault.
  void AddRunOptions(CLI::App& command, std::string defaultNative);

  // Checks the values and reads the settings file; nothing, after a line on err naming the
  // option or the file and field, when one is bad.
  std::optional<ReplayOptions> Resolve(std::ostream& err);
  // The settings read by Resolve, with the channel of --channel.
  const MOXAdEditor& settings() const { return settings_; }

 private:
  std::string channel_;
  std::filesystem::path assets_;
  std::string settingsFile_;
  // The simulated layer, unless the subcommand offers the choice.
  std::string native_ = "sim";
  std::string fault_;
  MOXAdEditor settings_;
};

}  // namespace tc
