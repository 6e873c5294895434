#pragma once
#include <functional>

namespace engine {

// The device's vibration, one short light pulse at a time. Off the device nothing vibrates, but
// the pulses are counted so that tests and headless runs can see them.
class Haptics {
 public:
  // One light impact: counted, and passed to the device's actuator when one is set.
  static void LightImpact();
  // Light impacts since the last reset.
  static int pulseCount();
  // The device's vibration call (none off the device).
  static void SetActuator(std::function<void()> actuator);
  // Count back to 0 and no actuator (the reset point for tests).
  static void Reset();
};

}  // namespace engine
