#include "flow/coin_counter_pulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flow/core/game_flow.h"
#include "platform/core/world.h"

namespace tc {

void CoinCounterPulse::Start() { shownCoins = GameFlow::COINS; }

void CoinCounterPulse::Update() {
  // A coin that arrives while the counter shrinks back swells it again from the size it has.
  if (GameFlow::COINS > shownCoins && elapsed > seconds / 2.0f) elapsed = seconds - elapsed;
  shownCoins = GameFlow::COINS;
  elapsed = std::min(elapsed + world().time().unscaledDeltaTime, seconds);
  // Up and back down in one smooth arch.
  const float arch = std::sin(std::numbers::pi_v<float> * elapsed / seconds);
  transform().SetLocalScale(glm::vec3(1.0f + (peakScale - 1.0f) * arch));
}

}  // namespace tc
