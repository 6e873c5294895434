#include "game/templates/game_over_screen.h"

#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tutorial/guide_panel1.h"

namespace tc {
namespace {

// The editor values of the game-over screen, in one place.
struct GameOverValues {
  glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 titleCentre{0.0f, 420.0f};
  glm::vec2 titleSize{800.0f, 160.0f};
  glm::vec2 retryCentre{0.0f, -150.0f};
  glm::vec2 adRetryCentre{0.0f, -380.0f};
  glm::vec2 buttonSize{520.0f, 170.0f};
  glm::vec4 retry{0.16f, 0.45f, 0.86f, 1.0f};
  glm::vec4 adRetry{0.93f, 0.55f, 0.12f, 1.0f};
};

}  // namespace

void BuildGameOverScreen(engine::GameObject& canvas, UIManager& manager) {
  const GameOverValues values;
  engine::CanvasGroup& group = ScreenParts::Screen(canvas, "GAMEOVER");
  manager.GAMEOVER = &group;
  engine::GameObject& screen = group.gameObject();
  // The shade catches stray touches, so nothing of the level below reacts while the screen shows.
  screen.AddComponent<engine::Image>().color = values.shade;
  // Showing this panel to a new player starts the tutorial's first step.
  screen.AddComponent<GuidePanel1>();

  ScreenParts::Label(screen, "gameOverTitle", values.titleCentre, values.titleSize, "失败", 110);
  ScreenParts::Button(screen, ControlNames::kRetry, values.retryCentre, values.buttonSize, "重试", values.retry)
      .onClick.Subscribe<&UIManager::RetryButtonCallback>(manager);
  ScreenParts::Button(screen, ControlNames::kAdRetry, values.adRetryCentre, values.buttonSize, "看视频重试",
                      values.adRetry)
      .onClick.Subscribe<&UIManager::AdRetryButtonCallback>(manager);
}

}  // namespace tc
