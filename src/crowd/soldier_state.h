#pragma once
#include <cstdint>

namespace tc {

// Where a soldier is in its life; a dying soldier is destroyed, so Dead is never entered.
enum class SoldierState : std::int32_t {
  Idle = 0,
  Running = 1,
  Attacking = 2,
  Dead = 3,
  Complete = 4,
};

}  // namespace tc
