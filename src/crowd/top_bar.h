#pragma once
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_scaler.h"

namespace tc {

// The band at the top of the screen that the screens' counters and buttons take: world feedback
// (gate labels, the crowd's count, a gate's popping number) stays below it. A component looks
// the screens' canvas up once, before its first frame; without one the whole screen is free.
class TopBar {
 public:
  // Its lower edge, in canvas units above the centre of the 1080 x 1920 reference canvas: the
  // game screen's progress bar and the menu's corner buttons end just above it.
  static constexpr float kBottom = 720.0f;

  void Find(const engine::World& world) { scaler_ = world.FindObjectOfType<engine::CanvasScaler>(); }

  // Screen pixels per canvas unit (1 without a canvas).
  float CanvasScale(engine::World& world) const {
    const engine::Device& device = world.device();
    return scaler_ ? scaler_->ScaleFactorFor({device.screenWidth, device.screenHeight}) : 1.0f;
  }
  // The lower edge in screen pixels from the bottom; the screens are laid out from the centre.
  float BottomPixels(engine::World& world) const {
    const float height = static_cast<float>(world.device().screenHeight);
    return scaler_ ? height * 0.5f + kBottom * CanvasScale(world) : height;
  }

 private:
  engine::Ref<engine::CanvasScaler> scaler_;
};

}  // namespace tc
