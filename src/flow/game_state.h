#pragma once
#include <cstdint>

namespace tc {

// The screen the game is on; the numbers are stable because other code stores and compares them.
enum class GameState : std::int32_t {
  MENU = 0,
  GAME = 1,
  LEVELCOMPLETE = 2,
  GAMEOVER = 3,
  SETTINGS = 4,
  SHOP = 5,
};

}  // namespace tc
