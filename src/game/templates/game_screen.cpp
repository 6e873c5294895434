#include "game/templates/game_screen.h"

#include "flow/ui_manager.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// The editor values of the game screen, in one place.
struct GameScreenValues {
  glm::vec2 coinIconCentre{-110.0f, 860.0f};
  glm::vec2 coinIconSize{90.0f, 90.0f};
  glm::vec4 coinColour{1.0f, 0.82f, 0.2f, 1.0f};
  glm::vec2 coinsCentre{60.0f, 860.0f};
  glm::vec2 coinsSize{240.0f, 90.0f};
  glm::vec2 levelCentre{0.0f, 750.0f};
  glm::vec2 levelSize{400.0f, 90.0f};
  glm::vec2 barCentre{0.0f, 660.0f};
  glm::vec2 barSize{720.0f, 36.0f};
  glm::vec4 barBack{0.0f, 0.0f, 0.0f, 0.4f};
  glm::vec4 barFill{0.3f, 0.85f, 0.35f, 1.0f};
};

// The progress bar: a dark track with a fill growing from the left. Its pictures take no
// touches, so the player cannot drag it.
engine::Slider& ProgressBar(engine::GameObject& screen, const GameScreenValues& values) {
  engine::Image& track = ScreenParts::Picture(screen, "progressBar", values.barCentre, values.barSize, "", values.barBack);
  auto& slider = track.gameObject().AddComponent<engine::Slider>();
  engine::GameObject& fill = ScreenParts::Stretched(track.gameObject(), "progressFill");
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.color = values.barFill;
  fillImage.raycastTarget = false;
  slider.fillRect = fill.GetComponent<engine::RectTransform>();
  return slider;
}

}  // namespace

void BuildGameScreen(engine::GameObject& canvas, UIManager& manager) {
  const GameScreenValues values;
  engine::CanvasGroup& group = ScreenParts::Screen(canvas, "GAME");
  manager.GAME = &group;
  engine::GameObject& screen = group.gameObject();

  engine::Image& coinIcon =
      ScreenParts::Picture(screen, "CoinImg", values.coinIconCentre, values.coinIconSize, "coin", values.coinColour);
  coinIcon.gameObject().SetTag("CoinImg");
  manager.gameCoinsText = &ScreenParts::Label(screen, "gameCoins", values.coinsCentre, values.coinsSize, "0", 60);
  manager.levelText = &ScreenParts::Label(screen, "level", values.levelCentre, values.levelSize, "", 56);
  manager.progressBar = &ProgressBar(screen, values);
}

}  // namespace tc
