/*
 * Assembles the level-complete screen under the canvas and wires it to the UI manager. A shaded
 * modal screen comes first, and its canvas group goes to the manager. The popup panel inside it
 * then becomes the parent of the stars, title, coin amount and button, so their positions count
 * from the panel's centre. The manager also receives the coin text, and its next-level callback is
 * subscribed to the button.
 */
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

namespace Look = ScreenParts::Look;

// The editor values of the level-complete screen, in one place.
struct LevelCompleteValues {
  glm::vec2 panelCentre{0.0f, 40.0f};
  glm::vec2 panelSize{860.0f, 900.0f};
  float starSpacing = 220.0f;
  float starLift = 30.0f;
  glm::vec2 starsCentre{0.0f, 290.0f};
  glm::vec2 starSize{170.0f, 170.0f};
  glm::vec2 centreStarSize{220.0f, 220.0f};
  glm::vec2 titleCentre{0.0f, 110.0f};
  glm::vec2 titleSize{760.0f, 140.0f};
  glm::vec2 coinsCentre{0.0f, -40.0f};
  glm::vec2 coinsSize{240.0f, 90.0f};
  glm::vec2 buttonCentre{0.0f, -270.0f};
  glm::vec2 buttonSize{520.0f, 170.0f};
};

}  // namespace

void BuildLevelCompleteScreen(engine::GameObject& canvas, UIManager& manager) {
  const LevelCompleteValues values;
  engine::CanvasGroup& group = ScreenParts::ModalScreen(canvas, "LEVELCOMPLETE");
  manager.LEVELCOMPLETE = &group;
  engine::GameObject& panel =
      ScreenParts::PopupPanel(group.gameObject(), "levelCompletePanel", values.panelCentre, values.panelSize);

  // The loop index gives both place and name: -1 makes levelCompleteStar0 at (-220, 290), 0 makes
  // the larger levelCompleteStar1 lifted to (0, 320), and 1 makes levelCompleteStar2 at (220,
  // 290).
  for (int i = -1; i <= 1; ++i) {
    const glm::vec2 at = values.starsCentre + glm::vec2(values.starSpacing * static_cast<float>(i), i == 0 ? values.starLift : 0.0f);
    ScreenParts::Picture(panel, "levelCompleteStar" + std::to_string(i + 1), at, i == 0 ? values.centreStarSize : values.starSize,
                         "star", glm::vec4(1.0f));
  }
  ScreenParts::Label(panel, "levelCompleteTitle", values.titleCentre, values.titleSize, "胜利!", Look::kTitle,
                     ScreenParts::Ink::OnPanel);
  // The amount reads "0" until the text handed over here is written.
  manager.levelCompleteCoinsText =
      &ScreenParts::CoinAmount(panel, "levelCompleteCoins", values.coinsCentre, values.coinsSize, 60, ScreenParts::Ink::OnPanel);
  ScreenParts::Button(panel, ControlNames::kNextLevel, values.buttonCentre, values.buttonSize, "下一关", Look::kPrimary)
      .onClick.Subscribe<&UIManager::NextLevelButtonCallback>(manager);
}

}  // namespace tc
