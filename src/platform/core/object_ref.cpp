#include "platform/core/object_ref.h"

#include "platform/core/world.h"

namespace engine {

GameObject* ObjectRef::get() const {
  if (generation_ == 0) return nullptr;
  World* world = World::CurrentOrNull();
  return world ? world->Resolve(*this) : nullptr;
}

}  // namespace engine
