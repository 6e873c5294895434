#include "flow/core/game_flow.h"

#include "flow/core/crowd_requests.h"

#include <algorithm>
#include <limits>

#include "flow/core/stored_prefs_manager.h"
#include "platform/core/log.h"

namespace tc {

GameState GameFlow::gameState = GameState::MENU;
std::int32_t GameFlow::COINS = 0;
std::int32_t GameFlow::att = 1;
GameFlow::SetLevelCompleteDelegate GameFlow::setLevelCompleteDelegate{engine::kResetBetweenWorlds};
GameFlow::SetGameoverDelegate GameFlow::setGameoverDelegate{engine::kResetBetweenWorlds};
GameFlow::OnCoinsChanged GameFlow::onCoinsChanged{engine::kResetBetweenWorlds};

bool GameFlow::IsGame() { return gameState == GameState::GAME; }
bool GameFlow::IsLevelComplete() { return gameState == GameState::LEVELCOMPLETE; }
bool GameFlow::IsGameover() { return gameState == GameState::GAMEOVER; }

// The sum is formed in 64 bits so it can't overflow before the clamp: 2147483000 + 5000 ends at
// 2147483647.
void GameFlow::AddCoins(std::int32_t amount) {
  // The balance stops at the 32-bit limits: a payout never turns a full purse negative.
  COINS = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{COINS} + amount,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  if (onCoinsChanged.size() > 0) onCoinsChanged.Raise();
  else engine::LogError("AddCoins: no UIManager is registered to show the balance");
  // Saved after the handlers ran, from COINS itself, so a change made by a handler isn't
  // overwritten with an older amount.
  StoredPrefsManager::SaveCoins(COINS);
}

void GameFlow::ResetStatics() {
  gameState = GameState::MENU;
  COINS = 0;
  att = 1;
  CrowdRequests::soldiersInPlay = 0;
  engine::ResetStaticEvents();
}

}  // namespace tc
