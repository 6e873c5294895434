#include "game/templates/menu_screen.h"

#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/publisher_buttons.h"
#include "game/templates/reward_box_panel.h"
#include "game/templates/screen_parts.h"
#include "game/templates/upgrade_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

namespace Look = ScreenParts::Look;

// The editor values of the menu, in one place.
struct MenuValues {
  glm::vec2 coinsCentre{0.0f, 840.0f};
  glm::vec2 coinsSize{340.0f, 110.0f};
  glm::vec2 cornerSize{150.0f, 150.0f};
  glm::vec2 cornerIconSize{78.0f, 78.0f};
  glm::vec2 cornerIconOffset{0.0f, 18.0f};
  glm::vec2 cornerCaptionOffset{0.0f, -44.0f};
  glm::vec2 cornerCaptionSize{150.0f, 50.0f};
  glm::vec2 settingsCentre{420.0f, 840.0f};
  glm::vec2 shopCentre{-420.0f, 840.0f};
  // Shared by the three offer buttons. At 470 wide and centred at -255 and 255, the upper pair
  // spans -490 to -20 and 20 to 490, leaving a gap of 40.
  glm::vec2 offerSize{470.0f, 140.0f};
  glm::vec2 doubleSoldCentre{-255.0f, 330.0f};
  glm::vec2 doubleAttCentre{255.0f, 330.0f};
  glm::vec2 getCoinCentre{0.0f, 140.0f};
  glm::vec2 playCentre{0.0f, -160.0f};
  glm::vec2 playSize{560.0f, 180.0f};
};

// A corner button of the top bar: an icon over a small caption.
engine::Button& CornerButton(engine::GameObject& menu, const char* name, glm::vec2 centre, const char* icon,
                             const char* caption, const MenuValues& values) {
  // Built on the bare plate because the ordinary button puts one caption in its centre, where this
  // one needs an icon above and a caption below. The children are placed from the button's own
  // centre.
  engine::Button& button = ScreenParts::Plate(menu, name, centre, values.cornerSize, Look::kCorner);
  engine::GameObject& object = button.gameObject();
  ScreenParts::Picture(object, std::string(name) + "Icon", values.cornerIconOffset, values.cornerIconSize, icon, glm::vec4(1.0f));
  ScreenParts::Label(object, std::string(name) + "Label", values.cornerCaptionOffset, values.cornerCaptionSize, caption,
                     Look::kSmall);
  return button;
}

}  // namespace

void BuildMenuScreen(engine::GameObject& canvas, UIManager& manager) {
  const MenuValues values;
  engine::CanvasGroup& group = ScreenParts::Screen(canvas, "MENU");
  manager.MENU = &group;
  engine::GameObject& menu = group.gameObject();

  ScreenParts::Picture(menu, "menuCoinsPlate", values.coinsCentre, values.coinsSize, "pill", Look::kBacking);
  manager.menuCoinsText = &ScreenParts::CoinAmount(menu, "menuCoins", values.coinsCentre, values.coinsSize - glm::vec2(40.0f, 0.0f),
                                                    56, ScreenParts::Ink::OnGame);

  CornerButton(menu, ControlNames::kSettings, values.settingsCentre, "gear", "设置", values)
      .onClick.Subscribe<&UIManager::SetSettings>(manager);
  CornerButton(menu, ControlNames::kShop, values.shopCentre, "bag", "商店", values)
      .onClick.Subscribe<&UIManager::SetShop>(manager);

  BuildRewardBoxPanel(menu);

  engine::Button& doubleSold = ScreenParts::IconButton(menu, ControlNames::kDoubleSold, values.doubleSoldCentre,
                                                        values.offerSize, "双倍士兵", Look::kVideo, "people");
  doubleSold.onClick.Subscribe<&UIManager::DoubleSold>(manager);
  manager.doubleSoldButton = &doubleSold;
  // The reward makes the icon, its first child, invisible.
  engine::Button& doubleAtt =
      ScreenParts::IconButton(menu, ControlNames::kDoubleAtt, values.doubleAttCentre, values.offerSize, "双倍攻击", Look::kVideo, "sword");
  doubleAtt.onClick.Subscribe<&UIManager::DoubleAtt>(manager);
  manager.doubleAttButton = &doubleAtt;

  // The tutorial's free coins: the caption shows "+" and the amount.
  engine::Button& getCoin =
      ScreenParts::IconButton(menu, ControlNames::kGetCoin, values.getCoinCentre, values.offerSize, "", Look::kSecondary, "coin");
  getCoin.onClick.Subscribe<&UIManager::RewardCoin>(manager);
  manager.getCoin = getCoin.gameObject().ref();
  manager.rewardText = getCoin.gameObject().GetComponentInChildren<engine::Text>();
  // Offered by the menu only while the tutorial asks for it.
  getCoin.gameObject().SetActive(false);

  ScreenParts::Button(menu, ControlNames::kPlay, values.playCentre, values.playSize, "开始游戏", Look::kPrimary)
      .onClick.Subscribe<&UIManager::SetGame>(manager);

  manager.improve = BuildUpgradePanel(menu).ref();

  BuildPublisherButtons(menu);
}

}  // namespace tc
