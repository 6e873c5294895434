#include "game/templates/tutorial_template.h"

#include <array>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/circle_guide.h"
#include "tutorial/guide_controller.h"
#include "tutorial/guide_panel.h"
#include "tutorial/rect_guide.h"

namespace tc {
namespace {

// The editor values of the tutorial layer, in one place.
struct TutorialValues {
  glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.7f};
  std::array<const char*, 4> hints{"点击重试，再来一次", "领取免费金币", "升级士兵数量", "再升级一次士兵数量"};
  glm::vec2 hintSize{900.0f, 160.0f};
  // Each hint near its step's control, clear of the other screens' parts: above the game-over
  // panel, below the free-coins offer, above the upgrade panel.
  std::array<glm::vec2, 4> hintOffsets{glm::vec2(0.0f, 560.0f), glm::vec2(0.0f, -15.0f), glm::vec2(0.0f, -300.0f),
                                       glm::vec2(0.0f, -300.0f)};
  int hintFontSize = 56;
};

void StretchOverParent(engine::RectTransform& area) {
  area.SetAnchorMin({0.0f, 0.0f});
  area.SetAnchorMax({1.0f, 1.0f});
  area.SetSizeDelta({0.0f, 0.0f});
  area.SetAnchoredPosition({0.0f, 0.0f});
}

// A mask material with no hole yet: the hole appears with the first spotlight.
std::shared_ptr<engine::Material> MaskMaterial(const char* shaderName, bool circle) {
  auto material = std::make_shared<engine::Material>(shaderName);
  material->SetVector("_Center", glm::vec4(0.0f));
  if (circle) {
    material->SetFloat("_Slider", 0.0f);
  } else {
    material->SetFloat("_SliderX", 0.0f);
    material->SetFloat("_SliderY", 0.0f);
  }
  return material;
}

engine::GameObject& BuildHint(engine::GameObject& panel, int index, const TutorialValues& values) {
  engine::GameObject& hint = panel.world().CreateObject("hint" + std::to_string(index), &panel);
  auto& area = hint.AddComponent<engine::RectTransform>();
  // Anchored to the centre: the layer is built before it has a parent, and a centred layout
  // stays right whatever size the parent turns out to have.
  area.SetSizeDelta(values.hintSize);
  area.SetAnchoredPosition(values.hintOffsets[static_cast<size_t>(index)]);
  auto& label = hint.AddComponent<engine::Text>();
  label.text = values.hints[static_cast<size_t>(index)];
  label.fontSize = values.hintFontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  // A hint may lie over the hole; it must never take the touch meant for the control.
  label.raycastTarget = false;
  hint.AddComponent<engine::Outline>();
  // Each step shows its own hint.
  hint.SetActive(false);
  return hint;
}

}  // namespace

void BuildTutorialTemplate(engine::GameObject& root) {
  const TutorialValues values;
  root.SetName("Tutorial");
  StretchOverParent(root.AddComponent<engine::RectTransform>());
  root.AddComponent<engine::CanvasGroup>();

  engine::GameObject& panel = root.world().CreateObject("GuidePanel", &root);
  StretchOverParent(panel.AddComponent<engine::RectTransform>());
  // The shade darkens the screen; the shape's material cuts the hole into it.
  auto& mask = panel.AddComponent<engine::Image>();
  mask.color = values.shade;
  auto& controller = panel.AddComponent<GuideController>();
  controller.rectMat = MaskMaterial("GuideRectMask", false);
  controller.circleMat = MaskMaterial("GuideCircleMask", true);
  mask.material = controller.rectMat;
  panel.AddComponent<RectGuide>();
  panel.AddComponent<CircleGuide>();
  auto& guidePanel = panel.AddComponent<GuidePanel>();
  for (int i = 0; i < 4; ++i) guidePanel.steps[static_cast<size_t>(i)] = BuildHint(panel, i, values).ref();
}

}  // namespace tc
