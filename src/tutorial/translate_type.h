#pragma once
#include <cstdint>

namespace tc {

// How the spotlight's centre reaches a new target: at once, or sliding over a given time.
enum class TranslateType : std::int32_t {
  Direct = 0,
  Slow = 1,
};

}  // namespace tc
