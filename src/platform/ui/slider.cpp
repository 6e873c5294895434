/*
 * Keeps the value within its range and mirrors it in the fill rectangle's anchors. Presses, drags
 * and range changes all go through SetValue, which raises the event only when the constrained
 * value differs.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  SetValue(value_);
  // SetValue returns early when the value still fits, yet its fraction may have moved: 5 fills
  // half of 0 to 10 but a quarter of 0 to 20.
  UpdateFill();
}

float Slider::Constrained(float value) const {
  // std::clamp needs the lower bound first, so a reversed range is put in order.
  const float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) {
  const float constrained = Constrained(value);
  if (constrained == value_) return;
  value_ = constrained;
  UpdateFill();
  onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  return maxValue_ == minValue_ ? 0.0f : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::OnDrag(glm::vec2 screenPoint) {
  if (!IsInteractable()) return;
  const RectTransform* area = rectTransform();
  if (!area) return;
  const std::optional<glm::vec2> local = area->ScreenPointToLocalPoint(screenPoint);
  const Rect r = area->rect();
  if (!local || r.size.x <= 0.0f) return;
  const float t = std::clamp((local->x - r.min.x) / r.size.x, 0.0f, 1.0f);
  SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::UpdateFill() {
  RectTransform* fill = fillRect.get();
  if (!fill) return;
  fill->SetAnchorMin({0.0f, 0.0f});
  fill->SetAnchorMax({normalizedValue(), 1.0f});
}

}  // namespace engine
