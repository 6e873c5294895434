#pragma once
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

// The hole as the mask material holds it, in the canvas's local coordinates.
struct MaskHole {
  glm::vec2 center;
  glm::vec2 halfSize;  // rectangle shape
  float radius;        // circle shape

  static MaskHole Of(const engine::Material& material) {
    return {glm::vec2(material.GetVector("_Center")),
            {material.GetFloat("_SliderX"), material.GetFloat("_SliderY")},
            material.GetFloat("_Slider")};
  }
};

// A control's centre and half-size in the canvas's local coordinates (canvas units, origin at the
// canvas's centre), worked out from its screen placement.
struct TargetInCanvas {
  glm::vec2 center;
  glm::vec2 halfSize;

  static TargetInCanvas Of(const engine::RectTransform& target, const engine::Canvas& canvas) {
    const auto corners = target.GetWorldCorners();
    const glm::vec2 screenCenter = canvas.rectTransform().ScreenCenter();
    const float scale = canvas.scaleFactor();
    return {(glm::vec2(corners[0] + corners[2]) * 0.5f - screenCenter) / scale,
            glm::vec2(corners[2] - corners[0]) * 0.5f / scale};
  }
};
