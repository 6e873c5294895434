#pragma once
#include <cstdint>

#include "ads/enum_names.h"

namespace tc {

// Banner alignment of a placement (layout only).
enum class AlignAdType : std::int32_t {
  TOP_LEFT = 0,
  TOP_RIGHT = 1,
  TOP_CENTER = 2,
  BOTTOM_LEFT = 3,
  BOTTOM_RIGHT = 4,
  BOTTOM_CENTER = 5,
};

template <>
struct EnumNames<AlignAdType> {
  static constexpr std::array<std::string_view, 6> names{
      "TOP_LEFT", "TOP_RIGHT", "TOP_CENTER", "BOTTOM_LEFT", "BOTTOM_RIGHT", "BOTTOM_CENTER",
  };
};

}  // namespace tc
