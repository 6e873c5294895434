#include "crowd/castle.h"

#include "crowd/camera_shake.h"
#include "flow/core/level_events.h"
#include "platform/core/world.h"

namespace tc {

void Castle::Awake() { LevelEvents::onLevelComplete.Subscribe<&Castle::Open>(*this); }

void Castle::Open() {
  world().MoveLocalY(*door.get(), 0.0f, kOpenSeconds);
  CameraShake::shakeRequest.Raise();
}

}  // namespace tc
