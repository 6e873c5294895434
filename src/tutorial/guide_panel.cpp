#include "tutorial/guide_panel.h"

#include "flow/core/stored_keys.h"
#include "flow/core/tutorial_requests.h"
#include "flow/core/utils.h"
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
  TutorialRequests::step0Delegate.Subscribe<&GuidePanel::Step0>(*this);
  TutorialRequests::step1Delegate.Subscribe<&GuidePanel::Step1>(*this);
  TutorialRequests::step2Delegate.Subscribe<&GuidePanel::Step2>(*this);
  TutorialRequests::step22Delegate.Subscribe<&GuidePanel::Step22>(*this);
  TutorialRequests::endDelegate.Subscribe<&GuidePanel::End>(*this);
  group = transform().parent()->gameObject().GetComponent<engine::CanvasGroup>();
  Utils::DisableCG(*group);
  // Found now rather than at the start: the screens' start may already call a step.
  guideController = gameObject().GetComponent<GuideController>();
}

void GuidePanel::Start() {
  const int step = world().prefs().GetInt(StoredKeys::kStep, 0);
  if (step < 1 || step > 3) return;
  Utils::EnableCG(*group);
  // The screens' start may already have pointed the spotlight at this scene's step (a menu with
  // enough coins moves step 1 on to 2 at once); starting it again would undo that.
  if (guided_) return;
  switch (step) {
    case 1: Step1(); break;
    case 2: Step2(); break;
    default: Step3(); break;
  }
}

void GuidePanel::OnDestroy() {
  if (ins.get() == this) ins = nullptr;
}

void GuidePanel::ShowHint(int step) {
  guided_ = true;
  if (step > 0) steps.at(step - 1)->SetActive(false);
  steps.at(step)->SetActive(true);
}

void GuidePanel::Step0() {
  engine::LogDebug("Step0");
  ShowHint(0);
  guideController->Guide(*canvas, RectOf(retryutton), GuideType::Rect, kStartScale, 0.3f, TranslateType::Direct,
                         kNoMoveTime);
}

void GuidePanel::Step1() {
  engine::LogDebug("Step1");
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

void GuidePanel::End() { gameObject().SetActive(false); }

}  // namespace tc
