#pragma once
#include <cstdint>

namespace tc {

// The shape of the spotlight's hole; the numbers are stable because scene data stores them.
enum class GuideType : std::int32_t {
  Rect = 0,
  Circle = 1,
};

}  // namespace tc
