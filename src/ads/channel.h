#pragma once
#include <cstdint>

#include "ads/enum_names.h"

namespace tc {

// The distribution channel a build is made for; each names an outside ad platform. NONE: the
// build has no ad platform and every ad request succeeds at once. The name is also the folder of
// the channel's placement assets.
enum class Channel : std::int32_t {
  NONE = 0,
  OPPO = 1,
  VIVO = 2,
  XIAOMI = 3,
  HUAWEI = 4,
  TOPON = 5,
  P_233 = 6,
  P_4399 = 7,
};

template <>
struct EnumNames<Channel> {
  static constexpr std::array<std::string_view, 8> names{
      "NONE", "OPPO", "VIVO", "XIAOMI", "HUAWEI", "TOPON", "P_233", "P_4399",
  };
};

}  // namespace tc
