/*
 * Builds the menu's upgrade panel from three widgets that differ only in component type, purchase
 * handler, texts, icon and button names. BuildUpgradePanel makes the panel, then calls BuildWidget
 * once per upgrade with an x offset. BuildWidget lays out the controls, hands the component its
 * texts and buttons, and connects the clicks, so what a click does is left to the component.
 */
#include "game/templates/upgrade_panel.h"

#include <string>

#include "flow/attack_manager.h"
#include "flow/health_manager.h"
#include "flow/popu_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

namespace Look = ScreenParts::Look;

// The editor values of the upgrade panel, in one place.
struct UpgradePanelValues {
  // Clear of the banner that the bottom of the screen keeps for advertisements.
  glm::vec2 centre{0.0f, -560.0f};
  glm::vec2 size{1000.0f, 420.0f};
  // Distance between widget centres: at a width of 310 it leaves a gap of 20, and the three span 2
  // * 330 + 310 = 970 of the panel's 1000.
  float widgetSpacing = 330.0f;
  glm::vec2 widgetSize{310.0f, 400.0f};
  glm::vec2 iconCentre{0.0f, 135.0f};
  glm::vec2 iconSize{100.0f, 100.0f};
  glm::vec2 titleCentre{0.0f, 55.0f};
  glm::vec2 levelCentre{0.0f, 5.0f};
  glm::vec2 priceCentre{0.0f, -52.0f};
  glm::vec2 lineSize{280.0f, 56.0f};
  glm::vec2 priceSize{200.0f, 56.0f};
  // The button reaches from 90 to 190 below the widget's centre, just inside the half height of
  // 200 and clear of the price line, which ends at 80.
  glm::vec2 buttonCentre{0.0f, -140.0f};
  glm::vec2 buttonSize{280.0f, 100.0f};
};

// What sets one upgrade widget apart from the others.
struct WidgetLook {
  const char* name;
  const char* title;
  const char* icon;
  const char* buyButton;
  const char* videoButton;
};

// One upgrade widget: its labels and its two buttons in the same place, of which it shows one;
// the purchase button calls Purchase.
template <class Widget, auto Purchase>
void BuildWidget(engine::GameObject& panel, float x, const WidgetLook& look, const UpgradePanelValues& values) {
  engine::GameObject& object = ScreenParts::Area(panel, look.name, {x, 0.0f}, values.widgetSize);
  // Added before the controls because the lines below store pointers in it and subscribe its
  // methods.
  auto& widget = object.AddComponent<Widget>();
  // Prefix for the child object names, so "attack" gives "attackIcon", "attackTitle",
  // "attackLevel" and "attackPrice".
  const std::string name = look.name;
  ScreenParts::Picture(object, name + "Icon", values.iconCentre, values.iconSize, look.icon, glm::vec4(1.0f));
  ScreenParts::Label(object, name + "Title", values.titleCentre, values.lineSize, look.title, Look::kLabel, ScreenParts::Ink::OnPanel);
  widget.lvText = &ScreenParts::Label(object, name + "Level", values.levelCentre, values.lineSize, "", Look::kSmall,
                                      ScreenParts::Ink::OnPanel);
  widget.lvText->color = Look::kSoftInk;
  widget.coinText = &ScreenParts::CoinAmount(object, name + "Price", values.priceCentre, values.priceSize, 40, ScreenParts::Ink::OnPanel);
  engine::Button& video = ScreenParts::VideoButton(object, look.videoButton, values.buttonCentre, values.buttonSize, "看视频升级");
  // Named through UpgradeWidget, so one handler serves the three widgets, while the purchase below
  // is a method of the concrete type.
  video.onClick.Subscribe<&UpgradeWidget::WatchToUpgrade>(widget);
  widget.button2 = video.gameObject().ref();
  engine::Button& buy =
      ScreenParts::Button(object, look.buyButton, values.buttonCentre, values.buttonSize, "升级", Look::kPrimary);
  buy.onClick.Subscribe<Purchase>(widget);
  // Both buttons have the same centre and size and neither is hidden here; the widget needs both
  // references to switch between them.
  widget.button1 = buy.gameObject().ref();
}

}  // namespace

engine::GameObject& BuildUpgradePanel(engine::GameObject& menu) {
  const UpgradePanelValues values;
  engine::GameObject& panel = ScreenParts::Panel(menu, "improve", values.centre, values.size).gameObject();

  BuildWidget<AttackManager, &AttackManager::UpgradeAttack>(
      panel, -values.widgetSpacing, {"attack", "攻击", "sword", ControlNames::kAttackBuy, ControlNames::kAttackVideo}, values);
  BuildWidget<HealthManager, &HealthManager::UpgradeHealth>(
      panel, 0.0f, {"health", "生命", "heart", ControlNames::kHealthBuy, ControlNames::kHealthVideo}, values);
  BuildWidget<PopuManager, &PopuManager::UpgradePop>(
      panel, values.widgetSpacing, {"pop", "人数", "people", ControlNames::kPopBuy, ControlNames::kPopVideo}, values);
  return panel;
}

}  // namespace tc
