#include "crowd/castle.h"

#include "flow/level.h"
#include "platform/core/world.h"

namespace tc {

void Castle::Awake() { Level::onLevelComplete.Subscribe<&Castle::Open>(*this); }

void Castle::Open() { world().MoveLocalY(*door.get(), 0.0f, kOpenSeconds); }

}  // namespace tc
