#include "game/templates/level_complete_screen.h"

#include "flow/confetti_rain.h"
#include "flow/scale_in_on_show.h"
#include "flow/ui_manager.h"
#include "flow/win_sequence.h"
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
  // What this level earned, large, and below it the balance; wide enough for "+999,999".
  glm::vec2 earnedCentre{0.0f, -20.0f};
  glm::vec2 earnedSize{520.0f, 110.0f};
  int earnedFont = 80;
  glm::vec2 coinsCentre{0.0f, -130.0f};
  glm::vec2 coinsSize{360.0f, 70.0f};
  int coinsFont = 44;
  glm::vec2 buttonCentre{0.0f, -300.0f};
  glm::vec2 buttonSize{520.0f, 170.0f};
};

}  // namespace

void BuildLevelCompleteScreen(engine::GameObject& canvas, UIManager& manager) {
  const LevelCompleteValues values;
  engine::CanvasGroup& group = ScreenParts::ModalScreen(canvas, "LEVELCOMPLETE");
  manager.LEVELCOMPLETE = &group;
  engine::GameObject& panel =
      ScreenParts::PopupPanel(group.gameObject(), "levelCompletePanel", values.panelCentre, values.panelSize);
  // A win arrives with more of a swing than the other panels.
  auto& scaleIn = *panel.GetComponent<ScaleInOnShow>();
  scaleIn.startScale = 0.5f;
  scaleIn.seconds = 0.4f;
  scaleIn.overshoot = true;

  auto& sequence = group.gameObject().AddComponent<WinSequence>();
  for (int i = -1; i <= 1; ++i) {
    const glm::vec2 at = values.starsCentre + glm::vec2(values.starSpacing * static_cast<float>(i), i == 0 ? values.starLift : 0.0f);
    sequence.stars[i + 1] = &ScreenParts::Picture(panel, "levelCompleteStar" + std::to_string(i + 1), at,
                                                  i == 0 ? values.centreStarSize : values.starSize, "star", glm::vec4(1.0f));
  }
  sequence.title = ScreenParts::Label(panel, "levelCompleteTitle", values.titleCentre, values.titleSize, "胜利!", Look::kTitle,
                                      ScreenParts::Ink::OnPanel)
                       .gameObject()
                       .ref();
  engine::Text& earned =
      ScreenParts::CoinAmount(panel, "levelCompleteEarned", values.earnedCentre, values.earnedSize, values.earnedFont,
                              ScreenParts::Ink::OnPanel);
  sequence.earnedText = &earned;
  sequence.earnedRow = earned.transform().parent()->gameObject().ref();
  manager.levelCompleteCoinsText = &ScreenParts::CoinAmount(panel, "levelCompleteCoins", values.coinsCentre, values.coinsSize,
                                                            values.coinsFont, ScreenParts::Ink::OnPanel);
  manager.levelCompleteCoinsText->color = Look::kSoftInk;
  sequence.balanceRow = manager.levelCompleteCoinsText->transform().parent()->gameObject().ref();
  ScreenParts::Button(panel, ControlNames::kNextLevel, values.buttonCentre, values.buttonSize, "下一关", Look::kPrimary)
      .onClick.Subscribe<&UIManager::NextLevelButtonCallback>(manager);
  // Last, so that it falls over the dim and the panel alike.
  sequence.confetti = &ScreenParts::Stretched(group.gameObject(), "levelCompleteConfetti").AddComponent<ConfettiRain>();
}

}  // namespace tc
