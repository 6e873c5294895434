#pragma once
#include "platform/core/static_event.h"

namespace tc {

// What the screens ask of the crowd. A scene without a crowd has no handler, and then a request
// does nothing.
struct CrowdRequests {
  using DoubleSoldDelegate = engine::StaticEvent<>;

  // The double-the-crowd reward: every soldier is copied once.
  static DoubleSoldDelegate doubleSoldDelegate;
  // The soldiers of the crowd in play, kept by the crowd root (0 without one), so that the
  // screens offer the doubling only while it can add a soldier.
  static int soldiersInPlay;
  // A doubling would add at least one soldier.
  static bool CanDouble();
};

}  // namespace tc
