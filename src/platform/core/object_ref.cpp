/*
 * Resolves handles through the current world, so a handle reads empty when no world is current as
 * well as when its object is gone.
 */
#include "platform/core/object_ref.h"

#include <string>

#include "platform/core/check.h"
#include "platform/core/world.h"

namespace engine {

GameObject* ObjectRef::get() const {
  if (generation_ == 0) return nullptr;
  World* world = World::CurrentOrNull();
  return world ? world->Resolve(*this) : nullptr;
}

GameObject* ObjectRef::operator->() const {
  GameObject* object = get();
  // FailEmpty does not return, so callers of the arrow never receive a null pointer.
  if (!object) FailEmpty("an object");
  return object;
}

void ObjectRef::FailEmpty(const char* what) const {
  const std::string handle = "slot " + std::to_string(slot_) + ", generation " + std::to_string(generation_);
  // Generation 0 marks a handle that was never issued; any other value means it once could name an
  // object.
  const char* why = generation_ == 0 ? "it was never set" : "its object has been destroyed or its world has ended";
  FailCheck("handle is not empty", std::string("a handle to ") + what + " (" + handle + ") was used, but " + why,
            __FILE__, __LINE__);
}

}  // namespace engine
