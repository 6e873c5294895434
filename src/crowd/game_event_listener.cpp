#include "crowd/game_event_listener.h"

namespace tc {

void MyEvent::Invoke(const GameEventArgs* args) const {
  // A handler may bind more handlers; those run from the next raise on.
  const size_t count = handlers_.size();
  for (size_t i = 0; i < count; ++i) handlers_[i](args);
}

}  // namespace tc
