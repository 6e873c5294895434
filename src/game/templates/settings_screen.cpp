#include "game/templates/settings_screen.h"

#include "flow/settings_switches.h"
#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// The editor values of the settings screen, in one place.
struct SettingsValues {
  glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.6f};
  glm::vec2 titleCentre{0.0f, 420.0f};
  glm::vec2 titleSize{800.0f, 160.0f};
  glm::vec2 soundCentre{0.0f, 160.0f};
  glm::vec2 vibrationCentre{0.0f, -40.0f};
  glm::vec2 switchSize{640.0f, 150.0f};
  glm::vec4 switchColour{0.2f, 0.66f, 0.36f, 1.0f};
  glm::vec2 closeCentre{0.0f, -300.0f};
  glm::vec2 closeSize{420.0f, 150.0f};
  glm::vec4 close{0.16f, 0.45f, 0.86f, 1.0f};
};

}  // namespace

void BuildSettingsScreen(engine::GameObject& canvas, UIManager& manager) {
  const SettingsValues values;
  engine::CanvasGroup& group = ScreenParts::Screen(canvas, "SETTINGS");
  manager.SETTINGS = &group;
  engine::GameObject& screen = group.gameObject();
  screen.AddComponent<engine::Image>().color = values.shade;

  ScreenParts::Label(screen, "settingsTitle", values.titleCentre, values.titleSize, "设置", 110);
  auto& switches = screen.AddComponent<SettingsSwitches>();
  engine::Button& sound = ScreenParts::Button(screen, ControlNames::kSoundSwitch, values.soundCentre, values.switchSize,
                                              SettingsSwitches::kSoundOn, values.switchColour);
  sound.onClick.Subscribe<&SettingsSwitches::ToggleSound>(switches);
  switches.soundLabel = sound.gameObject().GetComponentInChildren<engine::Text>();
  engine::Button& vibration =
      ScreenParts::Button(screen, ControlNames::kVibrationSwitch, values.vibrationCentre, values.switchSize,
                          SettingsSwitches::kVibrationOn, values.switchColour);
  vibration.onClick.Subscribe<&SettingsSwitches::ToggleVibration>(switches);
  switches.vibrationLabel = vibration.gameObject().GetComponentInChildren<engine::Text>();

  ScreenParts::Button(screen, ControlNames::kCloseSettings, values.closeCentre, values.closeSize, "关闭", values.close)
      .onClick.Subscribe<&UIManager::CloseSettings>(manager);
}

}  // namespace tc
