/*
 * Holds an entry back until a frame after its start frame, then asks its own wait.
 */
#include "platform/core/scheduled.h"

#include "platform/core/time.h"

namespace engine {

bool Scheduled::IsDue(const Time& time) const { return time.frameCount > startFrame_ && WaitIsOver(time); }

}  // namespace engine
