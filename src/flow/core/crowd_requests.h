#pragma once
#include "platform/core/static_event.h"

namespace tc {

// What the screens ask of the crowd. A scene without a crowd has no handler, and then a request
// does nothing.
struct CrowdRequests {
  using DoubleSoldDelegate = engine::StaticEvent<>;

  // The double-the-crowd reward: every soldier is copied once.
  static DoubleSoldDelegate doubleSoldDelegate;
};

}  // namespace tc
