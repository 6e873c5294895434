#include "tutorial/guide_panel.h"

#include "flow/stored_keys.h"
#include "flow/utils.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/guide_controller.h"

namespace tc {
namespace {

// The hole starts this many times the target's size when it shrinks onto it.
constexpr float kStartScale = 3.0f;
// Passed where the move is Direct, where no duration plays a part.
constexpr float kNoMoveTime = 1.0f;

engine::RectTransform* RectOf(engine::ObjectRef object) { return object->GetComponent<engine::RectTransform>(); }

}  // namespace

engine::Ref<GuidePanel> GuidePanel::ins;

void GuidePanel::Awake() {
  ins = this;
  group = transform().parent()->gameObject().GetComponent<engine::CanvasGroup>();
  Utils::DisableCG(*group);
  // Found now rather than at the start: the screens' start may already call a step.
  guideController = gameObject().GetComponent<GuideController>();
}

void GuidePanel::Start() {
  switch (world().prefs().GetInt(StoredKeys::kStep, 0)) {
    case 1:
      Utils::EnableCG(*group);
      Step1();
      break;
    case 2:
      Utils::EnableCG(*group);
      Step2();
      break;
    case 3:
      Utils::EnableCG(*group);
      Step3();
      break;
    default:
      break;
  }
}

void GuidePanel::OnDestroy() {
  if (ins.get() == this) ins = nullptr;
}

void GuidePanel::ShowHint(int step) {
  if (step > 0) steps.at(step - 1)->SetActive(false);
  steps.at(step)->SetActive(true);
}

void GuidePanel::Step0() {
  engine::Log("Step0");
  ShowHint(0);
  guideController->Guide(*canvas, RectOf(retryutton), GuideType::Rect, kStartScale, 0.3f, TranslateType::Direct,
                         kNoMoveTime);
}

void GuidePanel::Step1() {
  engine::Log("Step1");
  ShowHint(1);
  guideController->Guide(*canvas, RectOf(coinButton), GuideType::Rect, kStartScale, 0.3f, TranslateType::Direct,
                         kNoMoveTime);
}

void GuidePanel::Step2() {
  ShowHint(2);
  guideController->Guide(*canvas, pop->rectTransform(), GuideType::Rect, kStartScale, 0.5f, TranslateType::Slow, 0.3f);
}

void GuidePanel::Step22() {
  ShowHint(2);
  guideController->Guide(*canvas, pop->rectTransform(), GuideType::Rect, TranslateType::Direct, kNoMoveTime);
}

void GuidePanel::Step3() {
  ShowHint(3);
  guideController->Guide(*canvas, pop->rectTransform(), GuideType::Circle, TranslateType::Direct, kNoMoveTime);
}

}  // namespace tc
