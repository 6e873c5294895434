#include "game/finger.h"

#include <optional>

#include "platform/render/camera.h"

namespace tc {
namespace {

// The screen point of a ground point, or nothing while it lies outside the screen.
std::optional<glm::vec2> OnScreen(engine::World& world, glm::vec2 ground) {
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return std::nullopt;
  const glm::vec3 point = camera->WorldToScreenPoint({ground.x, 0.0f, ground.y});
  const engine::Device& device = world.device();
  if (point.z <= 0.0f || point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(device.screenWidth) ||
      point.y >= static_cast<float>(device.screenHeight))
    return std::nullopt;
  return glm::vec2(point);
}

}  // namespace

void Finger::Drag(std::vector<glm::vec2> stroke) {
  if (!stroke.empty()) strokes_.push_back(std::move(stroke));
}

glm::vec2 Finger::PointAlong(const std::vector<glm::vec2>& stroke, float travelled) const {
  float left = travelled;
  for (size_t i = 1; i < stroke.size(); ++i) {
    const float length = glm::distance(stroke[i - 1], stroke[i]);
    if (left <= length && length > 0.0f) return stroke[i - 1] + (stroke[i] - stroke[i - 1]) * (left / length);
    left -= length;
  }
  return stroke.back();
}

void Finger::Feed(engine::World& world, float frameTime) {
  if (strokes_.empty()) return;
  const std::vector<glm::vec2>& stroke = strokes_.front();
  engine::Input& input = world.input();
  if (atEnd_) {
    input.QueuePointerUp(input.pointerPosition());
    strokes_.pop_front();
    pressed_ = atEnd_ = false;
    travelled_ = 0.0f;
    return;
  }
  if (!pressed_) {
    const auto start = OnScreen(world, stroke.front());
    if (!start) return;  // waits until the stroke's start comes into view
    input.QueuePointerDown(*start);
    pressed_ = true;
    atEnd_ = stroke.size() == 1;
    return;
  }
  const float travelled = travelled_ + speed_ * frameTime;
  const glm::vec2 point = PointAlong(stroke, travelled);
  const auto screen = OnScreen(world, point);
  if (!screen) {
    // At the edge of the screen: hold the finger where it is, which keeps the stroke going.
    input.QueuePointerMove(input.pointerPosition());
    return;
  }
  travelled_ = travelled;
  input.QueuePointerMove(*screen);
  atEnd_ = point == stroke.back();
}

}  // namespace tc
