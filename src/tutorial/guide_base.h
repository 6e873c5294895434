#pragma once
#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "tutorial/translate_type.h"

namespace engine {
class Canvas;
class Material;
class RectTransform;
}  // namespace engine

namespace tc {

// What both spotlight shapes share: the target's corners and centre in the canvas's local
// coordinates, a shrink timer and a slide of the hole's centre, written to the mask material's
// "_Center". Lives on the mask object, next to its image.
class GuideBase : public engine::Component {
 public:
  // Points the hole at the target (or, without one, opens it over the whole screen); a Slow move
  // slides the centre there over the time, a Direct one puts it there at once.
  virtual void Guide(const engine::Canvas& canvas, engine::RectTransform* target, TranslateType translateType,
                     float time);
  // The shapes' form that starts the hole at scale times the target's size and shrinks it over
  // time; the shared part alone has no size to shrink and does nothing.
  virtual void Guide(const engine::Canvas& canvas, engine::RectTransform* target, float scale, float time,
                     TranslateType translateType, float moveTime);

  // A world point in the local coordinates of the canvas's own rectangle.
  static glm::vec2 WorldToScreenPoint(const engine::Canvas& canvas, glm::vec3 world);
  // The hole's centre as the material holds it; zero before the first Guide call.
  glm::vec3 Center() const;

 protected:
  void Update() override;

  // The mask image's material at the latest call.
  std::shared_ptr<engine::Material> material;
  // The target's centre in the canvas's local coordinates.
  glm::vec3 center{0.0f};
  // The control the hole sits on.
  engine::Ref<engine::RectTransform> target;
  // The target's corners in the canvas's local coordinates: bottom-left, top-left, top-right,
  // bottom-right.
  std::array<glm::vec3, 4> targetCorners{};
  // Progress (0 to 1) and duration of the shrink.
  float scaleTimer = 0.0f;
  float scaleTime = 0.0f;
  bool isScaling = false;

 private:
  // Where the slide of the centre began, its progress (0 to 1) and its duration.
  glm::vec3 startCenter{0.0f};
  float centerTimer = 0.0f;
  float centerTime = 0.0f;
  bool isMoving = false;
};

}  // namespace tc
