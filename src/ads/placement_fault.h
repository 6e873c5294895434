#pragma once
#include <optional>
#include <string>

#include "ads/ad_data.h"

namespace tc {

// A placement whose rules can never let it show: which field, what goes wrong, what mends it.
struct PlacementFault {
  std::string field;
  std::string problem;
  std::string change;
};

// Interval counting whose counter never comes back to 0: with the first-time lock on and an
// interval of 0 it starts at -1, and a negative interval only counts further down. Nothing for a
// placement without show key or without this fault.
std::optional<PlacementFault> NeverShows(const AdData& ad);

}  // namespace tc
