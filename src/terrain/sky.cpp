/*
 * Copies the target's position, not its rotation, and leaves the object in place while the target
 * does not resolve.
 */
#include "terrain/sky.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace tc {

void Sky::Update() {
  if (const engine::GameObject* followed = world().Resolve(target))
    transform().SetPosition(followed->transform().position());
}

}  // namespace tc
