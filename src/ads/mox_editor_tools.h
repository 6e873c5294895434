#pragma once
#include <cstdint>

#include "ads/init_ad_type.h"
#include "ads/show_ad_type.h"

namespace tc {

// Editor helpers of the kit.
struct MOXEditorTools {
  // The operation of a placement's format in a role: type 1 is the show role, every other value
  // the close role. Formats without a close operation give their show operation in both roles;
  // a format outside 0-15 gives showBanner.
  static ShowAdType GetTyep(InitAdType initType, std::int32_t type);
};

}  // namespace tc
