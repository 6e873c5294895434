#pragma once

namespace tc {

// The most soldiers a crowd holds at once: enough for every level, few enough for the physics and
// the frame time. Gates, levels and the stored crowd upgrade are all bounded by it.
inline constexpr int kMaxCrowdSize = 300;

}  // namespace tc
