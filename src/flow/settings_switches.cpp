/*
 * Flips the stored sound and vibration states and carries them to the audio, the haptics and the
 * labels. Each toggle writes the store first and then calls Apply, which reads both states back,
 * so what is heard and shown follows the store.
 */
#include "flow/settings_switches.h"

#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"
#include "platform/audio/audio_binding.h"
#include "platform/audio/haptics.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

constexpr int kOn = 0;
constexpr int kOff = 1;

// Anything but off flips to off, matching Apply, which treats such values as on.
int Flipped(int state) { return state == kOff ? kOn : kOff; }

}  // namespace

void SettingsSwitches::Awake() { Apply(); }

void SettingsSwitches::ToggleSound() {
  StoredPrefsManager::SetSoundState(Flipped(StoredPrefsManager::GetSoundState()));
  Apply();
}

void SettingsSwitches::ToggleVibration() {
  engine::Preferences& prefs = world().prefs();
  prefs.SetInt(StoredKeys::kVibration, Flipped(prefs.GetInt(StoredKeys::kVibration, kOn)));
  Apply();
}

// Safe to repeat, since it sets states rather than toggling them; a label that is not set is
// skipped.
void SettingsSwitches::Apply() {
  // Any value but "off" counts as on, as a fresh install's absent key does.
  const bool soundOn = StoredPrefsManager::GetSoundState() != kOff;
  const bool vibrationOn = world().prefs().GetInt(StoredKeys::kVibration, kOn) != kOff;
  engine::AudioBinding::Current(world())->SetMuted(!soundOn);
  engine::Haptics::SetEnabled(vibrationOn);
  if (soundLabel) soundLabel->text = soundOn ? kSoundOn : kSoundOff;
  if (vibrationLabel) vibrationLabel->text = vibrationOn ? kVibrationOn : kVibrationOff;
}

}  // namespace tc
