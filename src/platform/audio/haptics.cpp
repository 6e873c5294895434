/*
 * Keeps the vibration state for the whole process in three variables, so a count, switch or
 * actuator set in one place holds everywhere until changed or Reset.
 */
#include "platform/audio/haptics.h"

namespace engine {
namespace {

int pulses = 0;
bool switchedOn = true;
std::function<void()> actuator;

}  // namespace

void Haptics::LightImpact() {
  // Pulses while switched off are not counted either.
  if (!switchedOn) return;
  ++pulses;
  if (actuator) actuator();
}

int Haptics::pulseCount() { return pulses; }

void Haptics::SetActuator(std::function<void()> newActuator) { actuator = std::move(newActuator); }

void Haptics::SetEnabled(bool enabled) { switchedOn = enabled; }

bool Haptics::enabled() { return switchedOn; }

void Haptics::Reset() {
  pulses = 0;
  switchedOn = true;
  actuator = {};
}

}  // namespace engine
