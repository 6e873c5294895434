#include "crowd/game_event.h"

#include <algorithm>

#include "crowd/game_event_listener.h"

namespace tc {

void GameEvent::RaiseEvent(const GameEventArgs* args) {
  for (int i = listenerCount() - 1; i >= 0; --i) {
    // Handlers that removed several listeners can leave the index past the end: go on from the
    // last listener still there.
    i = std::min(i, listenerCount() - 1);
    if (i < 0) break;
    if (GameEventListener* listener = listeners_[static_cast<size_t>(i)].get()) listener->OnEventRaised(args);
  }
}

void GameEvent::Register(GameEventListener& listener) { listeners_.emplace_back(&listener); }

void GameEvent::Unregister(GameEventListener& listener) {
  const engine::Ref<GameEventListener> ref(&listener);
  auto it = std::find(listeners_.begin(), listeners_.end(), ref);
  if (it != listeners_.end()) listeners_.erase(it);
}

}  // namespace tc
