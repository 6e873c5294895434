/*
 * Polls the input every frame; a click wins when Space goes down in the same frame.
 */
#include "crowd/tester.h"

#include "platform/core/world.h"

namespace tc {

void Tester::Update() {
  const engine::Input& input = world().input();
  if (input.pointerWentDown()) clickEvent->RaiseEvent();
  else if (input.KeyWentDown(engine::Key::Space)) levelCompleteEvent->RaiseEvent();
}

}  // namespace tc
