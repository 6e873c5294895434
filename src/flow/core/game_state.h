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

// The state's name as the game writes it ("MENU", "GAME", ...).
constexpr const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::MENU: return "MENU";
    case GameState::GAME: return "GAME";
    case GameState::LEVELCOMPLETE: return "LEVELCOMPLETE";
    case GameState::GAMEOVER: return "GAMEOVER";
    case GameState::SETTINGS: return "SETTINGS";
    case GameState::SHOP: return "SHOP";
  }
  return "?";
}

}  // namespace tc
