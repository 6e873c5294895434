/*
 * Builds the game-over panel with its title, hint and two buttons, and wires it to the UIManager.
 * The manager receives a pointer to the screen's group, and each button's click calls one of the
 * manager's callbacks, so the screen holds no retry logic of its own.
 */
#include "game/templates/game_over_screen.h"

#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "tutorial/guide_panel1.h"

namespace tc {
namespace {

namespace Look = ScreenParts::Look;

// The editor values of the game-over screen, in one place.
struct GameOverValues {
  glm::vec2 panelCentre{0.0f, 0.0f};
  glm::vec2 panelSize{860.0f, 880.0f};
  // The title and hint centres lie 120 apart and their half heights add up to 70 + 35 = 105, which
  // leaves a gap of 15.
  glm::vec2 titleCentre{0.0f, 280.0f};
  glm::vec2 titleSize{760.0f, 140.0f};
  glm::vec2 subtitleCentre{0.0f, 160.0f};
  glm::vec2 subtitleSize{760.0f, 70.0f};
  // The button centres lie 210 apart; at 170 high that leaves 40 between them, so a taller
  // buttonSize needs the centres moved too.
  glm::vec2 retryCentre{0.0f, -40.0f};
  glm::vec2 adRetryCentre{0.0f, -250.0f};
  glm::vec2 buttonSize{560.0f, 170.0f};
};

}  // namespace

void BuildGameOverScreen(engine::GameObject& canvas, UIManager& manager) {
  const GameOverValues values;
  engine::CanvasGroup& group = ScreenParts::ModalScreen(canvas, "GAMEOVER");
  manager.GAMEOVER = &group;
  // Showing this panel to a new player starts the tutorial's first step.
  group.gameObject().AddComponent<GuidePanel1>();
  engine::GameObject& panel = ScreenParts::PopupPanel(group.gameObject(), "gameOverPanel", values.panelCentre, values.panelSize);

  // The colour is assigned on the returned label, after the call, so it replaces whatever the call
  // set.
  ScreenParts::Label(panel, "gameOverTitle", values.titleCentre, values.titleSize, "失败", Look::kTitle, ScreenParts::Ink::OnPanel)
      .color = Look::kDanger;
  ScreenParts::Label(panel, "gameOverHint", values.subtitleCentre, values.subtitleSize, "士兵全军覆没，再来一次吧", Look::kLabel,
                     ScreenParts::Ink::OnPanel)
      .color = Look::kSoftInk;
  ScreenParts::Button(panel, ControlNames::kRetry, values.retryCentre, values.buttonSize, "重试", Look::kPrimary)
      .onClick.Subscribe<&UIManager::RetryButtonCallback>(manager);
  ScreenParts::VideoButton(panel, ControlNames::kAdRetry, values.adRetryCentre, values.buttonSize, "看视频重试")
      .onClick.Subscribe<&UIManager::AdRetryButtonCallback>(manager);
}

}  // namespace tc
