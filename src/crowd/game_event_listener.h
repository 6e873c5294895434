#pragma once
#include <functional>
#include <vector>

#include "crowd/game_event.h"
#include "platform/core/component.h"

namespace tc {

// The handlers a listener runs, in the order they were bound when the scene was assembled.
class MyEvent {
 public:
  using Handler = std::function<void(const GameEventArgs*)>;
  void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Invoke(const GameEventArgs* args) const;
  int handlerCount() const { return static_cast<int>(handlers_.size()); }

 private:
  std::vector<Handler> handlers_;
};

// Registers with one event while enabled and runs its response when that event is raised.
class GameEventListener : public engine::Component {
 public:
  GameEvent* gameEvent = nullptr;  // required scene data
  MyEvent response;

  void OnEventRaised(const GameEventArgs* args) { response.Invoke(args); }

 protected:
  void OnEnable() override { gameEvent->Register(*this); }
  void OnDisable() override { gameEvent->Unregister(*this); }
};

}  // namespace tc
