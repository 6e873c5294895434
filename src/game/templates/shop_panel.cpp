/*
 * Builds the shop as a panel directly under the canvas, with a title, the coin balance, a notice
 * and a close button. The manager is given the panel's object and the balance text, and its
 * CloseShop handles the close button. The panel is left inactive at the end.
 */
#include "game/templates/shop_panel.h"

#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

namespace Look = ScreenParts::Look;

// The editor values of the shop, in one place.
struct ShopValues {
  glm::vec2 size{900.0f, 1100.0f};
  glm::vec2 titleCentre{0.0f, 430.0f};
  glm::vec2 titleSize{600.0f, 140.0f};
  glm::vec2 coinsCentre{0.0f, 280.0f};
  glm::vec2 coinsSize{300.0f, 100.0f};
  glm::vec2 soonCentre{0.0f, 20.0f};
  glm::vec2 soonSize{760.0f, 200.0f};
  // The panel reaches 550 below its centre; this button, 150 high, ends at -475 and so keeps 75
  // clear of the edge.
  glm::vec2 closeCentre{0.0f, -400.0f};
  glm::vec2 closeSize{420.0f, 150.0f};
};

}  // namespace

void BuildShopPanel(engine::GameObject& canvas, UIManager& manager) {
  const ShopValues values;
  engine::Image& plate = ScreenParts::Panel(canvas, "Shop", {0.0f, 0.0f}, values.size);
  // The panel's plate catches the touches that miss its controls.
  plate.raycastTarget = true;
  engine::GameObject& shop = plate.gameObject();
  manager.shopManager = shop.ref();

  ScreenParts::Label(shop, "shopTitle", values.titleCentre, values.titleSize, "商店", Look::kTitle, ScreenParts::Ink::OnPanel);
  // CoinAmount returns the text beside the icon, so the manager holds the number itself and not
  // the row.
  manager.shopCoinsText = &ScreenParts::CoinAmount(shop, "shopCoins", values.coinsCentre, values.coinsSize, 60, ScreenParts::Ink::OnPanel);
  // OnPanel gives dark text; the softer colour replaces it once the label exists.
  ScreenParts::Label(shop, "shopSoon", values.soonCentre, values.soonSize, "更多士兵与装备\n即将上架", Look::kLabel, ScreenParts::Ink::OnPanel)
      .color = Look::kSoftInk;
  ScreenParts::Button(shop, ControlNames::kCloseShop, values.closeCentre, values.closeSize, "关闭", Look::kPrimary)
      .onClick.Subscribe<&UIManager::CloseShop>(manager);
  // The screens show it only for the shop.
  shop.SetActive(false);
}

}  // namespace tc
