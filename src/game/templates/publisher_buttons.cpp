#include "game/templates/publisher_buttons.h"

#include <array>

#include "ads/mox_ad_manager.h"
#include "game/templates/screen_parts.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "services/mox_btn.h"

namespace tc {
namespace {

// The stores that ask for the notices: the channels with a notice look of their own.
constexpr std::array<Channel, 5> kNoticeChannels{Channel::HUAWEI, Channel::XIAOMI, Channel::VIVO, Channel::OPPO,
                                                 Channel::P_4399};
// The placement key of the menu's accompanying advertisement.
constexpr const char* kAccompanyingKey = "acc";

constexpr glm::vec2 kAgeCentre{-420.0f, 700.0f};
constexpr glm::vec2 kPrivacyCentre{420.0f, 700.0f};
constexpr glm::vec2 kNoticeSize{170.0f, 64.0f};

void NoticeButton(engine::GameObject& menu, BtnType type, Channel channel) {
  const bool age = type == BtnType::AGE;
  engine::Button& button =
      ScreenParts::Button(menu, std::string(age ? "ageTips" : "privacyPolicy") + NameOf(channel),
                          age ? kAgeCentre : kPrivacyCentre, kNoticeSize, age ? "适龄提示" : "隐私政策", ScreenParts::Look::kCorner);
  auto& publisher = button.gameObject().AddComponent<MOXBtn>();
  publisher.channel = channel;
  publisher.isActive = false;
  publisher.btnType = type;
}

}  // namespace

void BuildPublisherButtons(engine::GameObject& menu) {
  engine::World& world = menu.world();
  // The buttons' fields are theirs before they wake up.
  engine::Assembly assembly(world);
  for (const Channel channel : kNoticeChannels) {
    NoticeButton(menu, BtnType::AGE, channel);
    NoticeButton(menu, BtnType::PRIVACY, channel);
  }
  const MOXAdManager* kit = world.FindObjectOfType<MOXAdManager>();
  if (!kit || !kit->SearchAdParam(kAccompanyingKey)) return;
  auto& accompanying = world.CreateObject("accompanyingAd", &menu).AddComponent<MOXBtn>();
  accompanying.btnType = BtnType::ACCOMPANYING;
  accompanying.key = kAccompanyingKey;
}

}  // namespace tc
