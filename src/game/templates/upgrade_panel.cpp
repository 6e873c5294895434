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

// The editor values of the upgrade panel, in one place.
struct UpgradePanelValues {
  glm::vec2 centre{0.0f, -640.0f};
  glm::vec2 size{1020.0f, 380.0f};
  glm::vec4 background{0.0f, 0.0f, 0.0f, 0.35f};
  float widgetSpacing = 340.0f;
  glm::vec2 widgetSize{320.0f, 360.0f};
  glm::vec2 titleCentre{0.0f, 130.0f};
  glm::vec2 levelCentre{0.0f, 60.0f};
  glm::vec2 priceCentre{0.0f, -10.0f};
  glm::vec2 lineSize{300.0f, 60.0f};
  glm::vec2 buttonCentre{0.0f, -110.0f};
  glm::vec2 buttonSize{280.0f, 110.0f};
  glm::vec4 buy{0.2f, 0.7f, 0.3f, 1.0f};
  glm::vec4 video{0.93f, 0.55f, 0.12f, 1.0f};
};

// What sets one upgrade widget apart from the others.
struct WidgetLook {
  const char* name;
  const char* title;
  const char* buyButton;
  const char* videoButton;
};

// One upgrade widget: its labels and its two buttons in the same place, of which it shows one;
// the purchase button calls Purchase.
template <class Widget, auto Purchase>
void BuildWidget(engine::GameObject& panel, float x, const WidgetLook& look, const UpgradePanelValues& values) {
  engine::GameObject& object = ScreenParts::Area(panel, look.name, {x, 0.0f}, values.widgetSize);
  auto& widget = object.AddComponent<Widget>();
  const std::string name = look.name;
  ScreenParts::Label(object, name + "Title", values.titleCentre, values.lineSize, look.title, 48);
  widget.lvText = &ScreenParts::Label(object, name + "Level", values.levelCentre, values.lineSize, "", 44);
  widget.coinText = &ScreenParts::Label(object, name + "Price", values.priceCentre, values.lineSize, "", 44);
  engine::Button& video =
      ScreenParts::Button(object, look.videoButton, values.buttonCentre, values.buttonSize, "看视频升级", values.video);
  video.onClick.Subscribe<&UpgradeWidget::WatchToUpgrade>(widget);
  widget.button2 = video.gameObject().ref();
  engine::Button& buy =
      ScreenParts::Button(object, look.buyButton, values.buttonCentre, values.buttonSize, "升级", values.buy);
  buy.onClick.Subscribe<Purchase>(widget);
  widget.button1 = buy.gameObject().ref();
}

}  // namespace

engine::GameObject& BuildUpgradePanel(engine::GameObject& menu) {
  const UpgradePanelValues values;
  engine::Image& background = ScreenParts::Picture(menu, "improve", values.centre, values.size, "", values.background);
  engine::GameObject& panel = background.gameObject();

  BuildWidget<AttackManager, &AttackManager::UpgradeAttack>(
      panel, -values.widgetSpacing, {"attack", "攻击", ControlNames::kAttackBuy, ControlNames::kAttackVideo}, values);
  BuildWidget<HealthManager, &HealthManager::UpgradeHealth>(
      panel, 0.0f, {"health", "生命", ControlNames::kHealthBuy, ControlNames::kHealthVideo}, values);
  BuildWidget<PopuManager, &PopuManager::UpgradePop>(
      panel, values.widgetSpacing, {"pop", "人数", ControlNames::kPopBuy, ControlNames::kPopVideo}, values);
  return panel;
}

}  // namespace tc
