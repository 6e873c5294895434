#pragma once
#include <filesystem>
#include <optional>

#include "ads/channel.h"
#include "platform/native/simulated_ad_settings.h"

namespace tc {

// How the replay tool runs the kit.
struct ReplayOptions {
  enum class Native { Record, Sim };

  // Overrides the settings' channel.
  Channel channel = Channel::NONE;
  // The assets root (placement assets under Ad/Init/CHANNEL).
  std::filesystem::path assets;
  // The kit settings file.
  std::filesystem::path settings;
  // Record: every call is recorded and only the script reports; Sim: the simulated ad layer.
  Native native = Native::Record;
  // The simulated layer's timings and the fault preset it replays (Sim only).
  engine::SimulatedAdSettings simulated;
  // Real seconds per frame.
  float frameTime = 1.0f / 60.0f;
  // Stop at this real time instead of one second after the last event.
  std::optional<double> until;
  // Also write each request and banner switch as it is fed, and each report of the native layer.
  bool annotate = false;
};

}  // namespace tc
