#include "game/templates/settings_screen.h"

#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace tc {
namespace {

// The editor values of the settings screen, in one place.
struct SettingsValues {
  glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.6f};
  glm::vec2 titleCentre{0.0f, 420.0f};
  glm::vec2 titleSize{800.0f, 160.0f};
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
  ScreenParts::Button(screen, ControlNames::kCloseSettings, values.closeCentre, values.closeSize, "关闭", values.close)
      .onClick.Subscribe<&UIManager::CloseSettings>(manager);
}

}  // namespace tc
