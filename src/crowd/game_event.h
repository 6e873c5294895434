#pragma once
#include <vector>

#include "platform/core/ref.h"

namespace tc {

class GameEventListener;

// The optional argument of a raised event; no raiser in the game passes one.
struct GameEventArgs {};

// One kind of happening (a soldier was added, the tower grew, ...). Senders raise it; the
// listeners registered with it answer. An asset lives as long as the game.
class GameEvent {
 public:
  // Calls every registered listener, last registered first. Each index is read from the list
  // as it is at that moment, so a listener may unregister itself during the raise.
  void RaiseEvent(const GameEventArgs* args = nullptr);
  // Appends the listener; registering twice makes it run twice per raise.
  void Register(GameEventListener& listener);
  // Removes the first occurrence; nothing happens when it is absent.
  void Unregister(GameEventListener& listener);

  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  std::vector<engine::Ref<GameEventListener>> listeners_;
};

}  // namespace tc
