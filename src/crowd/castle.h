#pragma once
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace tc {

// The castle at the end of the level: its door moves out of the way once the enemies are beaten.
class Castle : public engine::Component {
 public:
  static constexpr float kOpenSeconds = 1.0f;

  engine::ObjectRef door;  // moved to local height 0 when the level is complete

  // Moves the door out of the way over one second.
  void Open();

 protected:
  void Awake() override;
};

}  // namespace tc
