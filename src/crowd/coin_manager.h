#pragma once
#include "crowd/game_event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace tc {

// A dropped coin: it flies from where its enemy was seen on screen to the coin counter's icon
// and pays 10 coins when it arrives.
class CoinManager : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 2.0f;
  static constexpr int kValue = 10;

  engine::ObjectRef coinImg;  // the coin counter's icon, found when the coin becomes active
  GameEvent* arrivedEvent = nullptr;  // raised when the coin reaches the counter (its sound); optional

 protected:
  void OnEnable() override;
};

}  // namespace tc
