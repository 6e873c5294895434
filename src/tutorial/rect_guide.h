#pragma once
#include "tutorial/guide_base.h"

namespace tc {

// The rectangular spotlight: writes the hole's half-width and half-height to "_SliderX" and
// "_SliderY", shrinking them from an enlarged start when asked.
class RectGuide : public GuideBase {
 public:
  void Guide(const engine::Canvas& canvas, engine::RectTransform* target, TranslateType translateType,
             float time) override;
  void Guide(const engine::Canvas& canvas, engine::RectTransform* target, float scale, float time,
             TranslateType translateType, float moveTime) override;

 protected:
  void Update() override;

  // The hole's half-width and half-height at the target's size.
  float width = 0.0f;
  float height = 0.0f;

 private:
  void WriteSize(float halfWidth, float halfHeight);

  // The half-sizes a shrink starts from.
  float scaleWidth = 0.0f;
  float scaleHeight = 0.0f;
};

}  // namespace tc
