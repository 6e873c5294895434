/*
 * Passes a component's requests on to its object and world, and stores its message handlers and
 * event subscriptions. Whatever goes through the owner needs a component already attached to an
 * object, since the owner pointer is null until then and is not checked.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again stops here, so the lifecycle is refreshed only on a real change.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().lifecycle_.RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { world().StopRoutine(id); }

void Component::StopAllRoutines() { world().StopRoutinesOf(*this); }

void Component::OnMessage(std::string name, std::function<void(const std::string&)> handler) {
  // Handlers are appended, so a second one under the same name does not replace the first.
  messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

void Component::KeepConnection(EventConnection connection) {
  // Subscriptions ended early (unsubscribed, or their event reset) make room.
  std::erase_if(connections_, [](const EventConnection& c) { return !c.connected(); });
  connections_.push_back(std::move(connection));
}

}  // namespace engine
