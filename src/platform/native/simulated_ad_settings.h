#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What real ad networks do to integrators, replayed on purpose by the simulated layer.
enum class SimulatedFault {
  None,
  RewardAfterClose,  // a rewarded video reports its close before its completion
  CloseTwice,        // every close is reported twice
  NoClose,           // no close is ever reported (the placeholder stays or vanishes silently)
  NoFill,            // nothing ever loads: no "onAdReady", every show fails at once
  LateFailure,       // every show fails, but only after lateFailureSeconds
};

// "None", "RewardAfterClose", ...; nothing for an unknown name.
std::optional<SimulatedFault> SimulatedFaultFromName(std::string_view name);

// Timings (real seconds) and failures of the simulated native ad layer.
struct SimulatedAdSettings {
  float loadSeconds = 1.0f;          // a rewarded video is ready this long after its initialisation
  float videoSeconds = 3.0f;         // the placeholder rewarded video plays this long
  float interstitialSeconds = 4.0f;  // a placeholder interstitial closes itself after this
  float bannerSeconds = 30.0f;       // banners, patches and icons close themselves after this; 0: never
  float lateFailureSeconds = 2.0f;   // delay of the LateFailure preset's failure
  float failureRate = 0.0f;          // chance that any show fails with "onAdFailed"
  // Calls that fail: a method name ("showRewardVideo") or a method and handle ("showBanner:12").
  std::vector<std::string> failingCalls;
  SimulatedFault fault = SimulatedFault::None;
  // A video that has played to its end stays up until the player closes it (someone watches the
  // placeholders); otherwise it closes by itself.
  bool playerClosesVideos = false;
  std::uint64_t seed = 1;  // of the failure-rate draws
};

}  // namespace engine
