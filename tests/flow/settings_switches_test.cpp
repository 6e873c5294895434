/*
 * Presses the sound and vibration switches on the settings screen and compares four things after
 * each press: the stored value, the caption, the audio backend's mute state and the haptics state.
 * A stored 1 means off and 0 means on. The fixture puts its own step in front of the scene's
 * install hook so that the audio backend is bound first, and resets the static haptics state
 * around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "flow/core/game_flow.h"
#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"
#include "flow/screens_scene.h"
#include "flow/settings_switches.h"
#include "platform/audio/audio_binding.h"
#include "platform/audio/haptics.h"
#include "platform/audio/null_audio_backend.h"

namespace tc {
namespace {

using engine::Haptics;

// The settings screen's switches, pressed through the scene's touch routing, with the game's
// audio backend bound before the scene loads.
class SettingsSwitchesTest : public testing_support::ScreensScene {
 protected:
  SettingsSwitchesTest() {
    Haptics::Reset();
    // The base fixture's hook is copied before it is replaced; the new one ends by calling that
    // copy, which writes the stored values and registers the templates. Without the call the scene
    // would have neither.
    auto install = beforeInstall;
    beforeInstall = [this, install](engine::World& w) {
      backend = std::make_shared<engine::NullAudioBackend>(w);
      audio.emplace(w, backend);
      install(w);
    };
  }
  // The binding is ended explicitly, ahead of the base fixture's clean-up, and the haptics state
  // is reset so that nothing carries over into the next test.
  ~SettingsSwitchesTest() override {
    audio.reset();
    Haptics::Reset();
  }
  void OpenSettings() {
    StartWithoutAds();
    Tap(ControlNames::kSettings);
    ASSERT_EQ(GameFlow::gameState, GameState::SETTINGS);
  }
  // A caption is a separate object named after its control with "Caption" appended.
  std::string Caption(const char* control) { return LabelOf(std::string(control) + "Caption"); }

  std::shared_ptr<engine::NullAudioBackend> backend;
  std::optional<engine::AudioBinding> audio;  // ends before the world
};

TEST_F(SettingsSwitchesTest, EachSwitchFlipsItsStoredStateItsLabelAndWhatItControls) {
  OpenSettings();
  EXPECT_FALSE(backend->muted());
  EXPECT_EQ(Caption(ControlNames::kSoundSwitch), SettingsSwitches::kSoundOn);
  EXPECT_EQ(Caption(ControlNames::kVibrationSwitch), SettingsSwitches::kVibrationOn);

  Tap(ControlNames::kSoundSwitch);
  EXPECT_EQ(Stored(StoredPrefsManager::SOUNDKEY), 1);
  EXPECT_TRUE(backend->muted());
  EXPECT_EQ(Caption(ControlNames::kSoundSwitch), SettingsSwitches::kSoundOff);
  EXPECT_TRUE(Haptics::enabled()) << "the sound switch leaves the vibration alone";

  Tap(ControlNames::kVibrationSwitch);
  EXPECT_EQ(Stored(StoredKeys::kVibration), 1);
  EXPECT_FALSE(Haptics::enabled());
  EXPECT_EQ(Caption(ControlNames::kVibrationSwitch), SettingsSwitches::kVibrationOff);
  Haptics::LightImpact();
  // An impact requested while vibration is off must not be counted as a pulse.
  EXPECT_EQ(Haptics::pulseCount(), 0);

  // A second press of each switch has to bring back 0 in the store and both outputs, which shows
  // that the switches toggle and do not just turn off.
  Tap(ControlNames::kSoundSwitch);
  Tap(ControlNames::kVibrationSwitch);
  EXPECT_EQ(Stored(StoredPrefsManager::SOUNDKEY), 0);
  EXPECT_EQ(Stored(StoredKeys::kVibration), 0);
  EXPECT_FALSE(backend->muted());
  EXPECT_TRUE(Haptics::enabled());
}

TEST_F(SettingsSwitchesTest, StoredOffStatesHoldFromTheFirstFrame) {
  // Set before OpenSettings because the install hook copies these values into the store while the
  // scene is being set up.
  storedInts = {{StoredPrefsManager::SOUNDKEY, 1}, {StoredKeys::kVibration, 1}};
  OpenSettings();
  EXPECT_TRUE(backend->muted());
  EXPECT_FALSE(Haptics::enabled());
  EXPECT_EQ(Caption(ControlNames::kSoundSwitch), SettingsSwitches::kSoundOff);
  EXPECT_EQ(Caption(ControlNames::kVibrationSwitch), SettingsSwitches::kVibrationOff);
}

}  // namespace
}  // namespace tc
