#pragma once
#include <cstdint>

namespace tc {

// The screen orientation a scene was authored for.
enum class Orientation : std::int32_t {
  Portrait = 0,
  Landscape = 1,
};

}  // namespace tc
