#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace tc {

// The settings screen's sound and vibration switches. Each press flips its stored state (0 on,
// 1 off: "SOUNDS" for the sound, "VIBRATION" for the vibration), applies it at once (the sound
// mutes at the world's audio backend, the vibration at the haptics) and shows it on its label.
// The stored states are applied when the component comes into being, so they hold from the
// first frame of every scene.
class SettingsSwitches : public engine::Component {
 public:
  engine::Ref<engine::Text> soundLabel;
  engine::Ref<engine::Text> vibrationLabel;

  void ToggleSound();
  void ToggleVibration();

  static constexpr const char* kSoundOn = "声音：开";
  static constexpr const char* kSoundOff = "声音：关";
  static constexpr const char* kVibrationOn = "振动：开";
  static constexpr const char* kVibrationOff = "振动：关";

 protected:
  void Awake() override;

 private:
  void Apply();
};

}  // namespace tc
