#include "game/editor/editor_viewpoint.h"

#include <algorithm>

namespace tc {
namespace {

// A pan step, per unit of height: 3 units of ground at the starting height.
constexpr float kPanPerHeight = 3.0f / 16.0f;
// One zoom step multiplies or divides the height by this.
constexpr float kZoomStep = 1.25f;
// Ground ahead of the camera per unit of height, at the view's pitch: 1 / tan(67 degrees).
constexpr float kAhead = 0.42f;

}  // namespace

void EditorViewpoint::Frame(const engine::Input& input) {
  using engine::Key;
  const auto pressed = [&](Key key) { return input.KeyWentDown(key) && !input.KeyWentDownWith(key, Key::Control); };
  const float step = kPanPerHeight * height_;
  if (pressed(Key::W) || pressed(Key::Up)) focus_.y += step;
  if (pressed(Key::S) || pressed(Key::Down)) focus_.y -= step;
  if (pressed(Key::Left)) focus_.x -= step;
  if (pressed(Key::Right)) focus_.x += step;
  if (pressed(Key::PageDown)) height_ = std::min(height_ * kZoomStep, kHighest);
  if (pressed(Key::PageUp)) height_ = std::max(height_ / kZoomStep, kLowest);
}

glm::vec3 EditorViewpoint::CameraPosition() const { return {focus_.x, height_, focus_.y - height_ * kAhead}; }

}  // namespace tc
