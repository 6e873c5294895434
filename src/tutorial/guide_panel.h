#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace tc {

class GuideController;

// The tutorial panel: shows the hint of the current tutorial step and points the spotlight at
// the control to press. It registers itself as the one panel, answers the screens' tutorial
// requests, hides its layer when created and, before the first frame, shows the step that the
// stored "Step" asks for.
class GuidePanel : public engine::Component {
 public:
  // The spotlight mask on the panel's own object.
  engine::Ref<GuideController> guideController;
  // The canvas in which the targets are measured.
  engine::Ref<engine::Canvas> canvas;
  // The menu's free-coins offer.
  engine::ObjectRef coinButton;
  // Hint k belongs to tutorial step k.
  std::vector<engine::ObjectRef> steps = std::vector<engine::ObjectRef>(4);
  // The game-over screen's retry button.
  engine::ObjectRef retryutton;
  // The tutorial layer: the parent object's UI group.
  engine::Ref<engine::CanvasGroup> group;
  // The menu's crowd-upgrade button.
  engine::Ref<engine::Button> pop;

  // The single tutorial panel; empty while there is none.
  static engine::Ref<GuidePanel> ins;

  // The first defeat: hint 0, a rectangle shrinking onto the retry button.
  void Step0();
  // The menu after the first retry: hint 1, a rectangle shrinking onto the coin offer.
  void Step1();
  // The coins were taken: hint 2, a rectangle sliding to the crowd upgrade while it shrinks.
  void Step2();
  // The menu already had the coins: hint 2, a rectangle on the crowd upgrade at its size.
  void Step22();
  // One crowd upgrade bought: hint 3, a circle around the crowd upgrade.
  void Step3();
  // The tutorial is over: the panel's object is switched off.
  void End();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Hides the hint of the previous step (when there is one) and shows this step's.
  void ShowHint(int step);

  // Whether a step has been shown since the panel was created.
  bool guided_ = false;
};

}  // namespace tc
