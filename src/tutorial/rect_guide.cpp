/*
 * Sizes a rectangular hole by two half-sizes, both scaled by one factor so that a shrink keeps the
 * target's proportions. The scaled form calls the plain one first, since its start sizes are
 * multiples of those measured there.
 */
#include "tutorial/rect_guide.h"

#include "platform/render/material.h"

namespace tc {

void RectGuide::Guide(const engine::Canvas& canvas, engine::RectTransform* target, TranslateType translateType,
                      float time) {
  // Has to come first: it sets the material and the corners used below.
  GuideBase::Guide(canvas, target, translateType, time);
  width = (targetCorners[3].x - targetCorners[0].x) / 2.0f;
  height = (targetCorners[1].y - targetCorners[0].y) / 2.0f;
  WriteSize(width, height);
}

void RectGuide::Guide(const engine::Canvas& canvas, engine::RectTransform* target, float scale, float time,
                      TranslateType translateType, float moveTime) {
  RectGuide::Guide(canvas, target, translateType, moveTime);
  scaleWidth = width * scale;
  scaleHeight = height * scale;
  scaleTimer = 0.0f;
  isScaling = true;
  scaleTime = time;
}

void RectGuide::Update() {
  GuideBase::Update();
  // A half-width of 40 at scale 3 starts at 120 and is 80 halfway.
  if (isScaling)
    WriteSize(scaleWidth + (width - scaleWidth) * scaleTimer, scaleHeight + (height - scaleHeight) * scaleTimer);
}

void RectGuide::WriteSize(float halfWidth, float halfHeight) {
  material->SetFloat("_SliderX", halfWidth);
  material->SetFloat("_SliderY", halfHeight);
}

}  // namespace tc
