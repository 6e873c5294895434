#include "ads/placement_fault.h"

namespace tc {

std::optional<PlacementFault> NeverShows(const AdData& ad) {
  if (ad.showKey.empty() || !ad.isInterval) return std::nullopt;
  if (ad.interval < 0)
    return PlacementFault{"interval",
                          "interval " + std::to_string(ad.interval) +
                              " with isInterval true never counts back to 0: it never shows after its first request",
                          "set interval to 0 or more"};
  if (ad.interval == 0 && !ad.isFirst)
    return PlacementFault{"interval", "interval 0 with isFirst false and isInterval true never shows",
                          "set interval to at least 1, or isFirst to true"};
  return std::nullopt;
}

}  // namespace tc
