#pragma once
#include "crowd/game_event.h"
#include "platform/core/component.h"

namespace tc {

// Tries events out in a running scene: the pointer raises one, the Space key the other.
class Tester : public engine::Component {
 public:
  GameEvent* levelCompleteEvent = nullptr;  // raised by Space
  GameEvent* clickEvent = nullptr;          // raised by the primary pointer button

 protected:
  void Update() override;
};

}  // namespace tc
