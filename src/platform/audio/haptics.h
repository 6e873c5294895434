#pragma once
#include <functional>

namespace engine {

// The device's vibration, one short light pulse at a time. Off the device nothing vibrates, but
// the pulses are counted so that tests and headless runs can see them.
class Haptics {
 public:
  // One light impact: counted, and passed to the device's actuator when one is set; nothing
  // while vibration is switched off.
  static void LightImpact();
  // Light impacts since the last reset.
  static int pulseCount();
  // The device's vibration call (none off the device).
  static void SetActuator(std::function<void()> actuator);
  // The vibration switch (on by default).
  static void SetEnabled(bool enabled);
  static bool enabled();
  // Count back to 0, no actuator, switched on (the reset point for tests).
  static void Reset();
};

}  // namespace engine
