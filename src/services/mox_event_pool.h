#pragma once
#include <functional>

namespace tc {

// One scheduled entry of the service object: fires when its real-time count reaches the interval.
struct MOXEventPool {
  // Real seconds accumulated since the entry was added or last fired.
  float time = 0.0f;
  // Seconds between firings.
  float intervalTime = 0.0f;
  // Remove the entry after its first firing.
  bool isOnce = false;
  // What to run.
  std::function<void()> action;
};

}  // namespace tc
