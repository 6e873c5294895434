#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ad_timeline.h"
#include "ads/ad_data.h"
#include "ads/mox_ad_editor.h"
#include "store_rules.h"

namespace tc {

// One broken store rule: which rule, where (a placement's key, a kit setting, or a moment of the
// session with the key shown), what is wrong and what to change.
struct Finding {
  std::string rule;
  std::string placement;     // the placement's key, when a placement breaks it
  std::string setting;       // the kit setting, when the settings break it
  std::optional<double> at;  // the moment of the session, when the timeline breaks it
  std::string problem;
  std::string change;

  bool operator==(const Finding&) const = default;
};

// The placements of a channel (as loaded) and the kit settings against the channel's rules.
std::vector<Finding> CheckPlacements(const StoreRules& rules, const std::vector<AdData>& placements,
                                     const MOXAdEditor& settings);
// A session's timeline against the channel's rules.
std::vector<Finding> CheckTimeline(const StoreRules& rules, const Timeline& timeline);

// One JSON line per finding.
void WriteFindings(const std::vector<Finding>& findings, std::ostream& out);

}  // namespace tc
