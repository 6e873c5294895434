#pragma once
#include <cstdint>

namespace tc {

// What a number gate does to a soldier that passes it.
enum class Effect : std::int32_t {
  Multiplier = 0,
  Subtractor = 1,
};

}  // namespace tc
