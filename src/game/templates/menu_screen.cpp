#include "game/templates/menu_screen.h"

#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/reward_box_panel.h"
#include "game/templates/screen_parts.h"
#include "game/templates/upgrade_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// The editor values of the menu, in one place.
struct MenuValues {
  glm::vec4 plate{0.16f, 0.45f, 0.86f, 1.0f};
  glm::vec4 reward{0.93f, 0.55f, 0.12f, 1.0f};
  glm::vec4 coinColour{1.0f, 0.82f, 0.2f, 1.0f};
  glm::vec2 coinsCentre{0.0f, 860.0f};
  glm::vec2 coinsSize{360.0f, 100.0f};
  glm::vec2 cornerSize{150.0f, 100.0f};
  glm::vec2 settingsCentre{430.0f, 860.0f};
  glm::vec2 shopCentre{-430.0f, 860.0f};
  glm::vec2 offerSize{420.0f, 130.0f};
  glm::vec2 doubleSoldCentre{-250.0f, 380.0f};
  glm::vec2 doubleAttCentre{250.0f, 380.0f};
  glm::vec2 iconSize{90.0f, 90.0f};
  glm::vec2 iconOffset{-150.0f, 0.0f};
  glm::vec2 getCoinCentre{0.0f, 150.0f};
  glm::vec2 playCentre{0.0f, -230.0f};
  glm::vec2 playSize{520.0f, 170.0f};
};

// The double-attack offer: a plate with an icon as its first child, which the reward makes
// invisible, and its caption.
engine::Button& DoubleAttackOffer(engine::GameObject& menu, const MenuValues& values) {
  engine::GameObject& object = ScreenParts::Area(menu, ControlNames::kDoubleAtt, values.doubleAttCentre, values.offerSize);
  object.AddComponent<engine::Image>().color = values.reward;
  engine::Button& button = ScreenParts::AddButton(object);
  ScreenParts::Picture(object, "doubleAttIcon", values.iconOffset, values.iconSize, "sword", glm::vec4(1.0f));
  ScreenParts::Label(object, "doubleAttCaption", {0.0f, 0.0f}, values.offerSize, "双倍攻击", 56);
  return button;
}

}  // namespace

void BuildMenuScreen(engine::GameObject& canvas, UIManager& manager) {
  const MenuValues values;
  engine::CanvasGroup& group = ScreenParts::Screen(canvas, "MENU");
  manager.MENU = &group;
  engine::GameObject& menu = group.gameObject();

  ScreenParts::Picture(menu, "menuCoinsPlate", values.coinsCentre, values.coinsSize, "coinPlate", values.coinColour);
  manager.menuCoinsText = &ScreenParts::Label(menu, "menuCoins", values.coinsCentre, values.coinsSize, "0", 60);

  ScreenParts::Button(menu, ControlNames::kSettings, values.settingsCentre, values.cornerSize, "设置", values.plate)
      .onClick.Subscribe<&UIManager::SetSettings>(manager);
  ScreenParts::Button(menu, ControlNames::kShop, values.shopCentre, values.cornerSize, "商店", values.plate)
      .onClick.Subscribe<&UIManager::SetShop>(manager);

  BuildRewardBoxPanel(menu);

  ScreenParts::Button(menu, ControlNames::kDoubleSold, values.doubleSoldCentre, values.offerSize, "双倍士兵",
                      values.reward)
      .onClick.Subscribe<&UIManager::DoubleSold>(manager);
  engine::Button& doubleAtt = DoubleAttackOffer(menu, values);
  doubleAtt.onClick.Subscribe<&UIManager::DoubleAtt>(manager);
  manager.doubleAttButton = &doubleAtt;

  engine::Button& getCoin =
      ScreenParts::Button(menu, ControlNames::kGetCoin, values.getCoinCentre, values.offerSize, "", values.reward);
  getCoin.onClick.Subscribe<&UIManager::RewardCoin>(manager);
  manager.getCoin = getCoin.gameObject().ref();
  manager.rewardText = getCoin.gameObject().GetComponentInChildren<engine::Text>();
  // Offered by the menu only while the tutorial asks for it.
  getCoin.gameObject().SetActive(false);

  ScreenParts::Button(menu, ControlNames::kPlay, values.playCentre, values.playSize, "开始游戏", values.plate)
      .onClick.Subscribe<&UIManager::SetGame>(manager);

  manager.improve = BuildUpgradePanel(menu).ref();
}

}  // namespace tc
