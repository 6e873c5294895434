/*
 * Turns the text name of a fault preset into its enum value by an exact, case-sensitive search of
 * a small table, so a new preset needs a row here as well as its enumerator.
 */
#include "platform/native/simulated_ad_settings.h"

#include <array>
#include <utility>

namespace engine {

std::optional<SimulatedFault> SimulatedFaultFromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, SimulatedFault>, 6> kNames{{
      {"None", SimulatedFault::None},
      {"RewardAfterClose", SimulatedFault::RewardAfterClose},
      {"CloseTwice", SimulatedFault::CloseTwice},
      {"NoClose", SimulatedFault::NoClose},
      {"NoFill", SimulatedFault::NoFill},
      {"LateFailure", SimulatedFault::LateFailure},
  }};
  for (const auto& [faultName, fault] : kNames)
    if (faultName == name) return fault;
  return std::nullopt;
}

}  // namespace engine
