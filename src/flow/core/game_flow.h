#pragma once
#include <cstdint>

#include "flow/core/game_state.h"
#include "platform/core/static_event.h"

namespace tc {

// The game-wide half of the flow, alive for the whole process: the screen the game is on, the coin
// balance, the attack multiplier, and the two requests that end a level in play. The crowd raises
// and reads them without knowing the screens, which join the requests as their handlers.
struct GameFlow {
  using SetLevelCompleteDelegate = engine::StaticEvent<int>;
  using SetGameoverDelegate = engine::StaticEvent<>;
  using OnCoinsChanged = engine::StaticEvent<>;

  // Current state; survives scene reloads.
  static GameState gameState;
  // Coin balance in memory, written back to the store after each change.
  static std::int32_t COINS;
  // Attack multiplier that enemies apply to the damage they take: 1, or 2 after the double-attack
  // reward until the next scene load.
  static std::int32_t att;
  // Ask for the level-complete screen with a number of stars.
  static SetLevelCompleteDelegate setLevelCompleteDelegate;
  // Ask for the game-over screen.
  static SetGameoverDelegate setGameoverDelegate;
  // The balance changed; whatever shows it shows it anew.
  static OnCoinsChanged onCoinsChanged;

  // The state is GAME.
  static bool IsGame();
  // The state is LEVELCOMPLETE.
  static bool IsLevelComplete();
  // The state is GAMEOVER.
  static bool IsGameover();
  // Adds (or with a negative amount takes) coins, has the balance shown and stores it. A scene
  // shows the balance through its UIManager; without one the change is stored and logged.
  static void AddCoins(std::int32_t amount);
  // Back to the start of the process: state, balance, multiplier and every handler of every
  // process-wide event.
  static void ResetStatics();
};

}  // namespace tc
