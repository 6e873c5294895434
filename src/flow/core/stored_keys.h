#pragma once

namespace tc {

// The keys that components read and write directly, with their defaults when absent.
namespace StoredKeys {
inline constexpr const char* kAttLevel = "AttLevel";
inline constexpr const char* kHeaLevel = "HeaLevel";
inline constexpr const char* kPopLevel = "PopLevel";
inline constexpr const char* kStep = "Step";
inline constexpr const char* kDTime = "DTime";
inline constexpr float kDTimeDefault = 600.0f;
// The vibration switch, like "SOUNDS" for the sound: 0 = on, 1 = off.
inline constexpr const char* kVibration = "VIBRATION";
}  // namespace StoredKeys

}  // namespace tc
