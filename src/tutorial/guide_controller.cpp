#include "tutorial/guide_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/circle_guide.h"
#include "tutorial/rect_guide.h"

namespace tc {

void GuideController::Awake() {
  // Found when created rather than at the start, so that other components' starts may already
  // point the spotlight in the scene's first frame.
  mask = gameObject().GetComponent<engine::Image>();
  if (!mask) {
    engine::LogError("mask 初始化失败!");
    return;
  }
  // The image asks its filter about every touch on it; a handle keeps the filter from outliving
  // this component.
  mask->touchFilter = [self = engine::Ref<GuideController>(this)](glm::vec2 screenPoint) {
    return self && self->IsRaycastLocationValid(screenPoint, nullptr);
  };
  if (!rectMat || !circleMat) {
    engine::LogError("材质未赋值!");
    return;
  }
  circleGuide = gameObject().GetComponent<CircleGuide>();
  rectGuide = gameObject().GetComponent<RectGuide>();
}

bool GuideController::ChooseShape(engine::RectTransform* newTarget, GuideType newGuideType) {
  target = newTarget;
  guideType = newGuideType;
  switch (newGuideType) {
    case GuideType::Circle:
      mask->material = circleMat;
      return true;
    case GuideType::Rect:
      mask->material = rectMat;
      return true;
  }
  return false;
}

void GuideController::Guide(const engine::Canvas& canvas, engine::RectTransform* newTarget, GuideType newGuideType,
                            TranslateType translateType, float time) {
  if (!ChooseShape(newTarget, newGuideType)) return;
  if (newGuideType == GuideType::Circle) circleGuide->Guide(canvas, newTarget, translateType, time);
  else rectGuide->Guide(canvas, newTarget, translateType, time);
}

void GuideController::Guide(const engine::Canvas& canvas, engine::RectTransform* newTarget, GuideType newGuideType,
                            float scale, float time, TranslateType translateType, float moveTime) {
  if (!ChooseShape(newTarget, newGuideType)) return;
  if (newGuideType == GuideType::Circle) circleGuide->Guide(canvas, newTarget, scale, time, translateType, moveTime);
  else rectGuide->Guide(canvas, newTarget, scale, time, translateType, moveTime);
}

glm::vec3 GuideController::Center() const {
  return guideType == GuideType::Circle ? circleGuide->Center() : rectGuide->Center();
}

bool GuideController::IsRaycastLocationValid(glm::vec2 sp, const engine::Camera* /*eventCamera*/) const {
  // Canvases here are drawn over the screen, so the rectangle needs no camera to meet the point.
  const engine::RectTransform* area = target.get();
  return area && !area->ContainsScreenPoint(sp);
}

}  // namespace tc
