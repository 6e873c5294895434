#pragma once
#include <cstdint>

#include "ads/enum_names.h"

namespace tc {

// Kind of placeholder ad in the editor; part of the kit's vocabulary, read by no operation.
enum class EditorAdType : std::int32_t {
  BANNER = 0,
  NATIVEBANNER = 1,
  NATIVEPATCH = 2,
};

template <>
struct EnumNames<EditorAdType> {
  static constexpr std::array<std::string_view, 3> names{"BANNER", "NATIVEBANNER", "NATIVEPATCH"};
};

}  // namespace tc
