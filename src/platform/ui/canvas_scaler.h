#pragma once

#include "platform/core/component.h"

namespace engine {

// Scales a UI root with the screen: 0 follows the screen's width, 1 its height, blends between.
class CanvasScaler : public Component {
 public:
  float matchWidthOrHeight = 0.0f;
};

}  // namespace engine
