#pragma once

namespace engine {

// Marks a process-wide event whose handlers are dropped by ResetStaticEvents.
struct ResetBetweenWorlds {};
inline constexpr ResetBetweenWorlds kResetBetweenWorlds{};

// An event that forgets its handlers when asked.
class ResettableEvent {
 public:
  virtual ~ResettableEvent() = default;
  virtual void Clear() = 0;
  // Every handler it holds, those of gone subscribers included.
  virtual int entryCount() const = 0;
};

// Process-wide events register here when made and leave when they end, so they can be reset
// between worlds (and between tests) without anyone listing them by hand.
void RegisterStaticEvent(ResettableEvent& event);
void UnregisterStaticEvent(ResettableEvent& event);
// Drops every handler of every registered event.
void ResetStaticEvents();
// The handlers all registered events hold: what they cost, and what a leak of subscriptions shows in.
int StaticEventEntryCount();

}  // namespace engine
