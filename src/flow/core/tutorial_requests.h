#pragma once
#include "platform/core/static_event.h"

namespace tc {

// What the screens ask of the tutorial panel. A scene without the tutorial layer has no handler,
// and then a request does nothing.
struct TutorialRequests {
  using StepDelegate = engine::StaticEvent<>;

  // The first defeat: point at retry.
  static StepDelegate step0Delegate;
  // The menu after the first retry: point at the free-coins offer.
  static StepDelegate step1Delegate;
  // The free coins were taken: slide to the crowd upgrade.
  static StepDelegate step2Delegate;
  // The menu already had the coins: point at the crowd upgrade at once.
  static StepDelegate step22Delegate;
  // The tutorial is over: the panel goes.
  static StepDelegate endDelegate;
};

}  // namespace tc
