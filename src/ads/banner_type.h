#pragma once
#include <cstdint>

#include "ads/enum_names.h"

namespace tc {

// Kind of banner; part of the kit's vocabulary, read by no operation.
enum class BannerType : std::int32_t {
  NORMAL = 0,
  NATIVE = 1,
};

template <>
struct EnumNames<BannerType> {
  static constexpr std::array<std::string_view, 2> names{"NORMAL", "NATIVE"};
};

}  // namespace tc
