/*
 * Builds the reward box as a fixed area of the menu, with a BoxManager on that area and the
 * visible parts as its children. The manager gets the countdown text to write and is subscribed to
 * the video button, so the box works without the UI manager.
 */
#include "game/templates/reward_box_panel.h"

#include "flow/box_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screen_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

namespace Look = ScreenParts::Look;

// The editor values of the reward box, in one place.
struct RewardBoxValues {
  glm::vec2 centre{0.0f, 590.0f};
  glm::vec2 size{480.0f, 270.0f};
  // Offsets count from the box's centre: the icon spans -215 to -85 across and the texts -70 to
  // 190, so they stay apart.
  glm::vec2 iconCentre{-150.0f, 50.0f};
  glm::vec2 iconSize{130.0f, 130.0f};
  glm::vec2 captionCentre{60.0f, 85.0f};
  glm::vec2 captionSize{260.0f, 50.0f};
  glm::vec2 countdownCentre{60.0f, 30.0f};
  glm::vec2 countdownSize{260.0f, 80.0f};
  glm::vec2 buttonCentre{0.0f, -70.0f};
  glm::vec2 buttonSize{420.0f, 100.0f};
};

}  // namespace

void BuildRewardBoxPanel(engine::GameObject& menu) {
  const RewardBoxValues values;
  engine::GameObject& box = ScreenParts::Area(menu, "box", values.centre, values.size);
  auto& manager = box.AddComponent<BoxManager>();
  ScreenParts::Panel(box, "boxPanel", {0.0f, 0.0f}, values.size);
  ScreenParts::Picture(box, "boxIcon", values.iconCentre, values.iconSize, "box", glm::vec4(1.0f));
  ScreenParts::Label(box, "boxCaption", values.captionCentre, values.captionSize, "免费宝箱", Look::kSmall, ScreenParts::Ink::OnPanel)
      .color = Look::kSoftInk;
  // Starts empty, so no time shows until the text is written.
  manager.downTimeText =
      &ScreenParts::Label(box, "boxTime", values.countdownCentre, values.countdownSize, "", 64, ScreenParts::Ink::OnPanel);
  ScreenParts::VideoButton(box, ControlNames::kBoxVideo, values.buttonCentre, values.buttonSize, "看视频领取")
      .onClick.Subscribe<&BoxManager::WatchAd>(manager);
}

}  // namespace tc
