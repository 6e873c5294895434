#pragma once
#include <string_view>

namespace tc {

// The ad kit's version text.
struct MOXConfig {
  static constexpr std::string_view Version = "Version-3.1.5";
};

}  // namespace tc
