#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "services/mox_panel_config.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace tc {

// A full-screen notice that dresses itself, when it is created, in the look of the build's
// channel: background and close pictures at their native size (the background scaled up to
// fill most of the service object's width, or of its height on a landscape screen), the text
// and its colour; the kinds then pull the text's edges in by the look's margins. It catches
// every touch while shown; its close button hides it.
class MOXPanel : public engine::Component {
 public:
  // The folder of the UI pictures under the assets root (NAME.png).
  static constexpr std::string_view kPictureFolder = "ui";

  // Looks by channel: 0 HUAWEI, 1 XIAOMI, 2 VIVO, 3 OPPO, 4 P_4399; empty where none was authored.
  std::array<std::optional<MOXPanelConfig>, 5> configs;
  // The look for every other channel, and for a channel whose look is missing.
  MOXPanelConfig config;
  engine::Ref<engine::Text> content;
  engine::Ref<engine::Image> panel;
  engine::Ref<engine::Image> close;

  // Picks the look by channel and dresses the panel with it.
  void Adapt();
  // Logs "ccc" and hides the panel.
  void ClosePanel();

 protected:
  void Awake() override;
  // Applies the look's margins to the kind's text area.
  virtual void ApplyMargins() = 0;
  // Pulls each edge of the rectangle in from its anchors by the look's margin.
  void SetMargins(engine::RectTransform& area) const;
};

// The privacy policy: its text scrolls inside maskView, whose edges take the margins.
class MOXPrivacyPolicy : public MOXPanel {
 public:
  static constexpr std::string_view kTemplateName = "MOXPrivacyPolicy";
  engine::Ref<engine::Image> maskView;

 protected:
  void ApplyMargins() override;
};

// The age-rating tips: the text label itself takes the margins.
class MOXAgeAppropriate : public MOXPanel {
 public:
  static constexpr std::string_view kTemplateName = "MOXAgeAppropriate";

 protected:
  void ApplyMargins() override;
};

// Registers the two notice templates with their looks read from assets/services/privacy/ and
// assets/services/age/ (CHANNEL.json per channel, default.json for the rest).
void RegisterNoticeTemplates(engine::World& world);

}  // namespace tc
