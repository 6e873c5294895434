/*
 * Derives a round hole's radius from the corners the base measures. The plain form sets the
 * radius, the scaled form calls it and then arms the shrink timer, and Update turns that timer's
 * progress into a radius.
 */
#include "tutorial/circle_guide.h"

#include <cmath>

#include "platform/render/material.h"

namespace tc {
namespace {

constexpr const char* kSlider = "_Slider";

}  // namespace

void CircleGuide::Guide(const engine::Canvas& canvas, engine::RectTransform* target, TranslateType translateType,
                        float moveTime) {
  GuideBase::Guide(canvas, target, translateType, moveTime);
  const float halfWidth = (targetCorners[3].x - targetCorners[0].x) / 2.0f;
  const float halfHeight = (targetCorners[1].y - targetCorners[0].y) / 2.0f;
  // Half the diagonal: half-sizes 30 and 40 give a radius of 50.
  r = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
  material->SetFloat(kSlider, r);
}

void CircleGuide::Guide(const engine::Canvas& canvas, engine::RectTransform* target, float scale, float time,
                        TranslateType translateType, float moveTime) {
  CircleGuide::Guide(canvas, target, translateType, moveTime);
  scaleR = r * scale;
  material->SetFloat(kSlider, scaleR);
  scaleTime = time;
  isScaling = true;
  scaleTimer = 0.0f;
}

void CircleGuide::Update() {
  GuideBase::Update();
  // With r 50 and scale 3, a quarter of the way gives 150 - 100 * 0.25 = 125.
  if (isScaling) material->SetFloat(kSlider, scaleR + (r - scaleR) * scaleTimer);
}

}  // namespace tc
