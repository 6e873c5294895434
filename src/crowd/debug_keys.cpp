#include "crowd/debug_keys.h"

#include "flow/core/crowd_requests.h"
#include "flow/core/game_flow.h"
#include "platform/core/world.h"

namespace tc {

void DebugKeys::Update() {
  const engine::Input& input = world().input();
  if (input.KeyWentDown(engine::Key::C)) GameFlow::setLevelCompleteDelegate.Raise(3);
  if (input.KeyWentDown(engine::Key::D)) CrowdRequests::doubleSoldDelegate.Raise();
}

}  // namespace tc
