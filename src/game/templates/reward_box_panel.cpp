#include "game/templates/reward_box_panel.h"

#include "flow/box_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// The editor values of the reward box, in one place.
struct RewardBoxValues {
  glm::vec2 centre{0.0f, 640.0f};
  glm::vec2 size{460.0f, 240.0f};
  glm::vec2 iconCentre{-160.0f, 40.0f};
  glm::vec2 iconSize{110.0f, 110.0f};
  glm::vec2 countdownCentre{50.0f, 40.0f};
  glm::vec2 countdownSize{280.0f, 90.0f};
  glm::vec2 buttonCentre{0.0f, -70.0f};
  glm::vec2 buttonSize{400.0f, 100.0f};
  glm::vec4 button{0.93f, 0.55f, 0.12f, 1.0f};
};

}  // namespace

void BuildRewardBoxPanel(engine::GameObject& menu) {
  const RewardBoxValues values;
  engine::GameObject& box = ScreenParts::Area(menu, "box", values.centre, values.size);
  auto& manager = box.AddComponent<BoxManager>();
  ScreenParts::Picture(box, "boxIcon", values.iconCentre, values.iconSize, "box", glm::vec4(1.0f));
  manager.downTimeText = &ScreenParts::Label(box, "boxTime", values.countdownCentre, values.countdownSize, "", 64);
  ScreenParts::Button(box, ControlNames::kBoxVideo, values.buttonCentre, values.buttonSize, "看视频领取", values.button)
      .onClick.Subscribe<&BoxManager::WatchAd>(manager);
}

}  // namespace tc
