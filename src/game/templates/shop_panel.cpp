#include "game/templates/shop_panel.h"

#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// The editor values of the shop, in one place.
struct ShopValues {
  glm::vec2 size{900.0f, 1100.0f};
  glm::vec4 background{0.12f, 0.14f, 0.2f, 0.95f};
  glm::vec2 titleCentre{0.0f, 430.0f};
  glm::vec2 titleSize{600.0f, 140.0f};
  glm::vec2 coinsCentre{0.0f, 280.0f};
  glm::vec2 coinsSize{400.0f, 100.0f};
  glm::vec2 closeCentre{0.0f, -420.0f};
  glm::vec2 closeSize{420.0f, 150.0f};
  glm::vec4 close{0.16f, 0.45f, 0.86f, 1.0f};
};

}  // namespace

void BuildShopPanel(engine::GameObject& canvas, UIManager& manager) {
  const ShopValues values;
  engine::GameObject& shop = ScreenParts::Area(canvas, "Shop", {0.0f, 0.0f}, values.size);
  // The panel's plate catches the touches that miss its controls.
  shop.AddComponent<engine::Image>().color = values.background;
  manager.shopManager = shop.ref();

  ScreenParts::Label(shop, "shopTitle", values.titleCentre, values.titleSize, "商店", 90);
  manager.shopCoinsText = &ScreenParts::Label(shop, "shopCoins", values.coinsCentre, values.coinsSize, "0", 60);
  ScreenParts::Button(shop, ControlNames::kCloseShop, values.closeCentre, values.closeSize, "关闭", values.close)
      .onClick.Subscribe<&UIManager::CloseShop>(manager);
  // The screens show it only for the shop.
  shop.SetActive(false);
}

}  // namespace tc
