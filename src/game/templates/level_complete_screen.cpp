#include "game/templates/level_complete_screen.h"

#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// The editor values of the level-complete screen, in one place.
struct LevelCompleteValues {
  glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 titleCentre{0.0f, 420.0f};
  glm::vec2 titleSize{800.0f, 160.0f};
  glm::vec2 coinsCentre{0.0f, 200.0f};
  glm::vec2 coinsSize{400.0f, 100.0f};
  glm::vec2 buttonCentre{0.0f, -300.0f};
  glm::vec2 buttonSize{520.0f, 170.0f};
  glm::vec4 button{0.2f, 0.7f, 0.3f, 1.0f};
};

}  // namespace

void BuildLevelCompleteScreen(engine::GameObject& canvas, UIManager& manager) {
  const LevelCompleteValues values;
  engine::CanvasGroup& group = ScreenParts::Screen(canvas, "LEVELCOMPLETE");
  manager.LEVELCOMPLETE = &group;
  engine::GameObject& screen = group.gameObject();
  // The shade catches stray touches, so nothing of the level below reacts while the screen shows.
  screen.AddComponent<engine::Image>().color = values.shade;

  ScreenParts::Label(screen, "levelCompleteTitle", values.titleCentre, values.titleSize, "胜利!", 110);
  manager.levelCompleteCoinsText =
      &ScreenParts::Label(screen, "levelCompleteCoins", values.coinsCentre, values.coinsSize, "0", 60);
  ScreenParts::Button(screen, ControlNames::kNextLevel, values.buttonCentre, values.buttonSize, "下一关", values.button)
      .onClick.Subscribe<&UIManager::NextLevelButtonCallback>(manager);
}

}  // namespace tc
