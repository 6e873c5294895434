#pragma once
#include <cstdint>

namespace tc {

// What the game camera tracks along the level's forward axis.
enum class CameraState : std::int32_t {
  Following = 0,       // the leading soldier
  LookingAtTower = 1,  // the bonus tower, once the enemies are beaten
};

}  // namespace tc
