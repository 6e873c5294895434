#pragma once
#include "platform/core/ref.h"
#include "platform/core/static_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

// A value between a minimum and a maximum, shown by a fill rectangle that grows from the left
// (its anchors span from 0 to the normalised value), and set by dragging across the slider's
// rectangle while it is interactable.
class Slider : public Selectable {
 public:
  Ref<RectTransform> fillRect;
  bool wholeNumbers = false;
  // Raised with the new value whenever the value changes.
  StaticEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Sets the range and clamps the value into it.
  void SetRange(float minValue, float maxValue);
  float value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers).
  void SetValue(float value);
  // The value as a fraction of the range (0 for an empty range).
  float normalizedValue() const;

  void OnPointerDown(glm::vec2 screenPoint) override { OnDrag(screenPoint); }
  void OnDrag(glm::vec2 screenPoint) override;

 protected:
  void Awake() override { UpdateFill(); }

 private:
  float Constrained(float value) const;
  void UpdateFill();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine
