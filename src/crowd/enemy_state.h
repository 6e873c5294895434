#pragma once
#include <cstdint>

namespace tc {

// Where an enemy is in its fight; a dying enemy is destroyed, so Dead is never entered.
enum class EnemyState : std::int32_t {
  Idle = 0,
  Running = 1,
  Attacking = 2,
  Dead = 3,
};

}  // namespace tc
