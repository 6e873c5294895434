#include "game/templates/coin_template.h"

#include "crowd/coin_manager.h"
#include "game/templates/crowd_events.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tc {
namespace {

// The editor values of a coin, in one place.
struct CoinValues {
  // About the size of the counter's icon on a 1080-pixel-wide screen, so it lands as one.
  glm::vec2 size{80.0f, 80.0f};
  glm::vec4 color{1.0f, 0.82f, 0.2f, 1.0f};
};

}  // namespace

void BuildCoinTemplate(engine::GameObject& root) {
  const CoinValues values;
  root.SetName("Coin");
  root.AddComponent<engine::RectTransform>().SetSizeDelta(values.size);
  auto& image = root.AddComponent<engine::Image>();
  image.sprite = "coin";
  image.color = values.color;
  // A flying coin must never catch a touch meant for the controls below it.
  image.raycastTarget = false;
  root.AddComponent<CoinManager>().arrivedEvent = &CrowdEvents::coinArrived;
}

}  // namespace tc
