#include "game/templates/game_screen.h"

#include "crowd/crowd_badge.h"
#include "crowd/gate_popups.h"
#include "flow/coin_counter_pulse.h"
#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

namespace Look = ScreenParts::Look;

// The editor values of the game screen, in one place.
struct GameScreenValues {
  glm::vec2 counterCentre{-330.0f, 840.0f};
  glm::vec2 counterSize{300.0f, 100.0f};
  glm::vec2 coinIconCentre{-105.0f, 0.0f};
  glm::vec2 coinIconSize{100.0f, 100.0f};
  glm::vec2 coinsCentre{40.0f, 0.0f};
  glm::vec2 coinsSize{180.0f, 100.0f};
  glm::vec2 levelCentre{0.0f, 840.0f};
  glm::vec2 levelSize{360.0f, 100.0f};
  glm::vec2 barCentre{0.0f, 750.0f};
  glm::vec2 barSize{640.0f, 40.0f};
  // Top right, away from the ground the player digs, level with the coin counter.
  glm::vec2 restartCentre{390.0f, 840.0f};
  glm::vec2 restartSize{200.0f, 100.0f};
  // The crowd's count, a white pill with dark figures, and the gates' popping numbers.
  glm::vec2 badgeSize{130.0f, 72.0f};
  int badgeFont = 48;
  int popupCount = 8;
  glm::vec2 popupSize{260.0f, 110.0f};
  int popupFont = 76;
};

// The coin counter, top left: the coin icon that flying coins head for and the balance, on a
// backing that pulses when coins arrive.
void CoinCounter(engine::GameObject& screen, UIManager& manager, const GameScreenValues& values) {
  engine::GameObject& counter =
      ScreenParts::Picture(screen, "gameCoinsPlate", values.counterCentre, values.counterSize, "pill", Look::kBacking).gameObject();
  counter.AddComponent<CoinCounterPulse>();
  engine::Image& coinIcon =
      ScreenParts::Picture(counter, "CoinImg", values.coinIconCentre, values.coinIconSize, "coin", glm::vec4(1.0f));
  coinIcon.gameObject().SetTag("CoinImg");
  engine::Text& coins = ScreenParts::Label(counter, "gameCoins", values.coinsCentre, values.coinsSize, "0", 56);
  coins.alignment = engine::TextAnchor::MiddleLeft;
  manager.gameCoinsText = &coins;
}

// The progress bar: a dark track with a fill growing from the left. Its pictures take no
// touches, so the player cannot drag it.
engine::Slider& ProgressBar(engine::GameObject& screen, const GameScreenValues& values) {
  engine::Image& track = ScreenParts::Picture(screen, "progressBar", values.barCentre, values.barSize, "pill", Look::kBacking);
  auto& slider = track.gameObject().AddComponent<engine::Slider>();
  engine::GameObject& fill = ScreenParts::Stretched(track.gameObject(), "progressFill");
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.sprite = "pill";
  fillImage.color = Look::kPrimary;
  fillImage.raycastTarget = false;
  slider.fillRect = fill.GetComponent<engine::RectTransform>();
  return slider;
}

// What floats over the world: the crowd's count and the numbers popping from the gates. Made
// before the counters, so that the top bar lies over them.
void WorldFeedback(engine::GameObject& screen, const GameScreenValues& values) {
  engine::Image& pill = ScreenParts::Picture(screen, "crowdBadge", {0.0f, 0.0f}, values.badgeSize, "pill", glm::vec4(1.0f));
  engine::Text& count = ScreenParts::Label(pill.gameObject(), "crowdCount", {0.0f, 0.0f}, values.badgeSize, "0",
                                           values.badgeFont, ScreenParts::Ink::OnPanel);
  pill.gameObject().AddComponent<CrowdBadge>().countText = &count;

  engine::GameObject& layer = ScreenParts::Stretched(screen, "gatePopups");
  auto& popups = layer.AddComponent<GatePopups>();
  for (int i = 0; i < values.popupCount; ++i) {
    engine::Text& label = ScreenParts::Label(layer, "gatePopup", {0.0f, 0.0f}, values.popupSize, "", values.popupFont);
    label.transform().SetLocalScale(glm::vec3(0.0f));
    popups.labels.emplace_back(&label);
  }
}

}  // namespace

void BuildGameScreen(engine::GameObject& canvas, UIManager& manager) {
  const GameScreenValues values;
  engine::CanvasGroup& group = ScreenParts::Screen(canvas, "GAME");
  manager.GAME = &group;
  engine::GameObject& screen = group.gameObject();

  WorldFeedback(screen, values);
  CoinCounter(screen, manager, values);
  manager.levelText = &ScreenParts::Label(screen, "level", values.levelCentre, values.levelSize, "", 60);
  manager.progressBar = &ProgressBar(screen, values);
  ScreenParts::Button(screen, ControlNames::kRestart, values.restartCentre, values.restartSize, "重来", Look::kCorner)
      .onClick.Subscribe<&UIManager::RestartButtonCallback>(manager);
}

}  // namespace tc
