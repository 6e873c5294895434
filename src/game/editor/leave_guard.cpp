#include "game/editor/leave_guard.h"

namespace tc {

bool LeaveGuard::Leave(Ask ask, bool unsavedEdits, double now) {
  if (!unsavedEdits) return true;
  if (warnedAt_ && (ask == Ask::Close || now - *warnedAt_ <= kEscapeAgainSeconds)) return true;
  warnedAt_ = now;
  return false;
}

}  // namespace tc
