#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "tutorial/guide_type.h"
#include "tutorial/translate_type.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class Material;
class RectTransform;
}  // namespace engine

namespace tc {

class CircleGuide;
class RectGuide;

// The spotlight mask: a full-screen image darkened everywhere but a hole over one target
// control. It picks the shape (and with it the image's material) for each call, and it is the
// image's touch filter, so that touches pass only inside the target's rectangle.
class GuideController : public engine::Component {
 public:
  // The two shapes, on the own object.
  engine::Ref<CircleGuide> circleGuide;
  engine::Ref<RectGuide> rectGuide;
  // The mask materials with a rectangular and a circular hole.
  std::shared_ptr<engine::Material> rectMat;
  std::shared_ptr<engine::Material> circleMat;
  // The full-screen image, on the own object.
  engine::Ref<engine::Image> mask;
  // The control whose rectangle lets touches through; none lets every touch through.
  engine::Ref<engine::RectTransform> target;
  // The shape of the latest call.
  GuideType guideType = GuideType::Rect;

  // Shows the hole over the target at its size; a Slow move slides there over time seconds.
  void Guide(const engine::Canvas& canvas, engine::RectTransform* newTarget, GuideType newGuideType,
             TranslateType translateType, float time);
  // Shows the hole at scale times the target's size, shrinking onto it over time seconds; a Slow
  // move slides there over moveTime seconds.
  void Guide(const engine::Canvas& canvas, engine::RectTransform* newTarget, GuideType newGuideType, float scale,
             float time, TranslateType translateType, float moveTime);
  // The hole's centre in the canvas's local coordinates, from the current shape.
  glm::vec3 Center() const;
  // Whether a touch at the screen point is caught by the mask: with a target, exactly when it
  // falls outside the target's rectangle; without one, never.
  bool IsRaycastLocationValid(glm::vec2 sp, const engine::Camera* eventCamera) const;

 protected:
  void Awake() override;

 private:
  // Records the target and shape and puts the shape's material on the mask; false for a value
  // that names no shape.
  bool ChooseShape(engine::RectTransform* newTarget, GuideType newGuideType);
};

}  // namespace tc
