#pragma once
#include "platform/core/static_event.h"
#include "platform/ui/selectable.h"

namespace engine {

// A control that calls its click handlers, in order, when a touch presses and releases on it
// while it is interactable. Handlers subscribed with an (object, method) pair stop being called
// when their object is gone.
class Button : public Selectable {
 public:
  StaticEvent<> onClick;

  void OnPointerClick() override;
};

}  // namespace engine
