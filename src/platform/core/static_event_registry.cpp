#include "platform/core/static_event_registry.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Made on first use, so events defined in any translation unit can register while statics start.
std::vector<ResettableEvent*>& Registered() {
  static std::vector<ResettableEvent*> events;
  return events;
}

}  // namespace

void RegisterStaticEvent(ResettableEvent& event) { Registered().push_back(&event); }

void UnregisterStaticEvent(ResettableEvent& event) { std::erase(Registered(), &event); }

void ResetStaticEvents() {
  for (ResettableEvent* event : Registered()) event->Clear();
}

int StaticEventEntryCount() {
  int count = 0;
  for (const ResettableEvent* event : Registered()) count += event->entryCount();
  return count;
}

}  // namespace engine
