#pragma once
#include "tutorial/guide_base.h"

namespace tc {

// The circular spotlight: writes the hole's radius to "_Slider", a circle through the target's
// corners, shrinking it from an enlarged start when asked.
class CircleGuide : public GuideBase {
 public:
  void Guide(const engine::Canvas& canvas, engine::RectTransform* target, TranslateType translateType,
             float moveTime) override;
  void Guide(const engine::Canvas& canvas, engine::RectTransform* target, float scale, float time,
             TranslateType translateType, float moveTime) override;

 protected:
  void Update() override;

 private:
  // The hole's radius at the target's size, and the radius a shrink starts from.
  float r = 0.0f;
  float scaleR = 0.0f;
};

}  // namespace tc
