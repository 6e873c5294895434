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
  // As above, starting the hole at scale times the target's size and shrinking it over time.
  virtual void Guide(const engine::Canvas& canvas, engine::RectTransform* target, float scale, float time,
                     TranslateType translateType, float moveTime);

  // A world point in the local coordinates of the canvas's own rectangle.
  static glm::vec2 WorldToScreenPoint(const engine::Canvas& canvas, glm::vec3 world);
  // The hole's centre as the material holds it; zero before the first Guide call.
  glm::vec3 Center() const;

 protected:
  void Update() override;

  std::shared_ptr<engine::Material> material;
  glm::vec3 center{0.0f};
  engine::Ref<engine::RectTransform> target;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> targetCorners{};
  float scaleTimer = 0.0f;
  float scaleTime = 0.0f;
  bool isScaling = false;

 private:
  glm::vec3 startCenter{0.0f};
  float centerTimer = 0.0f;
  float centerTime = 0.0f;
  bool isMoving = false;
};

}  // namespace tc
