#include "crowd/coin_manager.h"

#include "flow/core/game_flow.h"
#include "flow/core/play_trace.h"
#include "platform/core/world.h"

namespace tc {

void CoinManager::OnEnable() {
  engine::GameObject& icon = *world().FindWithTag("CoinImg");
  coinImg = icon.ref();
  // Under the screen-space interface world positions are screen pixels, so keeping the world
  // position starts the flight where the enemy was seen.
  transform().SetParent(&icon.transform(), true);
  world().Move(gameObject(), icon.transform().position(), kFlightSeconds, [this] {
    GameFlow::AddCoins(kValue);
    PlayTrace::Emit("coin", {{"amount", kValue}});
    if (arrivedEvent) arrivedEvent->RaiseEvent();
    world().Destroy(gameObject());
  });
}

}  // namespace tc
