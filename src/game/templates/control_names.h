#pragma once

namespace tc {

// The object name of every control a player can press on the screens, in one place: scripts and
// tests tap controls by these names, so each is unique in the scene.
namespace ControlNames {
inline constexpr const char* kPlay = "play";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kCloseSettings = "closeSettings";
inline constexpr const char* kSoundSwitch = "soundSwitch";
inline constexpr const char* kVibrationSwitch = "vibrationSwitch";
inline constexpr const char* kShop = "shop";
inline constexpr const char* kCloseShop = "closeShop";
// The tutorial's free-coins offer.
inline constexpr const char* kGetCoin = "getCoin";
inline constexpr const char* kAttackBuy = "attackBuy";
inline constexpr const char* kAttackVideo = "attackVideo";
inline constexpr const char* kHealthBuy = "healthBuy";
inline constexpr const char* kHealthVideo = "healthVideo";
inline constexpr const char* kPopBuy = "popBuy";
inline constexpr const char* kPopVideo = "popVideo";
inline constexpr const char* kBoxVideo = "boxVideo";
inline constexpr const char* kDoubleSold = "doubleSold";
inline constexpr const char* kDoubleAtt = "doubleAtt";
inline constexpr const char* kNextLevel = "nextLevel";
inline constexpr const char* kRetry = "retry";
inline constexpr const char* kAdRetry = "adRetry";
// On the game screen: give up the level in play and start it again.
inline constexpr const char* kRestart = "restart";
}  // namespace ControlNames

}  // namespace tc
