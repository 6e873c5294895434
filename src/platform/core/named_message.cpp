/*
 * Delivers a named message by walking the target's components and their registered handlers,
 * checking after each call that the target still exists.
 */
#include "platform/core/named_message.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

void SendNamedMessage(GameObject& target, std::string_view name, const std::string& argument) {
  World& world = target.world();
  const ObjectRef self = target.ref();
  for (size_t i = 0; i < target.components().size(); ++i) {
    const auto& handlers = target.components()[i]->messageHandlers_;
    for (size_t h = 0; h < handlers.size(); ++h) {
      if (handlers[h].first != name) continue;
      // Copied before the call, because the handler may change the list it is stored in or destroy
      // its owner.
      const auto handler = handlers[h].second;
      handler(argument);
      if (!world.Resolve(self)) return;
    }
  }
}

}  // namespace engine
