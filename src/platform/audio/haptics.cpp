#include "platform/audio/haptics.h"

namespace engine {
namespace {

int pulses = 0;
std::function<void()> actuator;

}  // namespace

void Haptics::LightImpact() {
  ++pulses;
  if (actuator) actuator();
}

int Haptics::pulseCount() { return pulses; }

void Haptics::SetActuator(std::function<void()> newActuator) { actuator = std::move(newActuator); }

void Haptics::Reset() {
  pulses = 0;
  actuator = {};
}

}  // namespace engine
