/*
 * Builds the settings screen as a modal group with a pop-up panel, and connects its three buttons.
 * Clicks on the two switches go to a SettingsSwitches component on the screen's object, which is
 * also handed the switches' caption texts; the close button calls the UIManager. The manager
 * receives the group as its handle to the screen.
 */
#include "game/templates/settings_screen.h"

#include "flow/settings_switches.h"
#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

namespace Look = ScreenParts::Look;

// The editor values of the settings screen, in one place.
struct SettingsValues {
  // A little darker than the default shade of modal screens, whose alpha is 0.5.
  glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.6f};
  glm::vec2 panelCentre{0.0f, 0.0f};
  glm::vec2 panelSize{860.0f, 900.0f};
  glm::vec2 titleCentre{0.0f, 330.0f};
  glm::vec2 titleSize{760.0f, 140.0f};
  glm::vec2 soundCentre{0.0f, 150.0f};
  // The switches are 140 high, so they span 80 to 220 and -100 to 40, which leaves a gap of 40
  // between them.
  glm::vec2 vibrationCentre{0.0f, -30.0f};
  glm::vec2 switchSize{640.0f, 140.0f};
  glm::vec2 closeCentre{0.0f, -300.0f};
  glm::vec2 closeSize{420.0f, 150.0f};
};

}  // namespace

void BuildSettingsScreen(engine::GameObject& canvas, UIManager& manager) {
  const SettingsValues values;
  engine::CanvasGroup& group = ScreenParts::ModalScreen(canvas, "SETTINGS", values.shade);
  manager.SETTINGS = &group;
  engine::GameObject& panel = ScreenParts::PopupPanel(group.gameObject(), "settingsPanel", values.panelCentre, values.panelSize);

  ScreenParts::Label(panel, "settingsTitle", values.titleCentre, values.titleSize, "设置", Look::kTitle, ScreenParts::Ink::OnPanel);
  // Added before the buttons, since both subscriptions bind to this instance.
  auto& switches = group.gameObject().AddComponent<SettingsSwitches>();
  // The caption starts as the "on" text whatever the player's setting is; no setting is read here.
  engine::Button& sound = ScreenParts::Button(panel, ControlNames::kSoundSwitch, values.soundCentre, values.switchSize,
                                              SettingsSwitches::kSoundOn, Look::kCorner);
  sound.onClick.Subscribe<&SettingsSwitches::ToggleSound>(switches);
  // The button's caption is a label on a child object, hence the search through the children.
  switches.soundLabel = sound.gameObject().GetComponentInChildren<engine::Text>();
  engine::Button& vibration = ScreenParts::Button(panel, ControlNames::kVibrationSwitch, values.vibrationCentre, values.switchSize,
                                                  SettingsSwitches::kVibrationOn, Look::kCorner);
  vibration.onClick.Subscribe<&SettingsSwitches::ToggleVibration>(switches);
  switches.vibrationLabel = vibration.gameObject().GetComponentInChildren<engine::Text>();

  ScreenParts::Button(panel, ControlNames::kCloseSettings, values.closeCentre, values.closeSize, "关闭", Look::kPrimary)
      .onClick.Subscribe<&UIManager::CloseSettings>(manager);
}

}  // namespace tc
