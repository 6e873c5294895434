/*
 * Plays queued ground strokes as pointer input, one event per call: a press, moves at a steady
 * speed, then a release, each projected through the main camera at that moment.
 */
#include "game/headless/finger.h"

#include "platform/render/camera.h"

namespace tc {
namespace {

glm::vec2 OnScreen(engine::World& world, glm::vec2 ground) {
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return glm::vec2(-1.0f);
  return glm::vec2(camera->WorldToScreenPoint({ground.x, 0.0f, ground.y}));
}

}  // namespace

void Finger::Drag(std::vector<glm::vec2> stroke) {
  if (!stroke.empty()) strokes_.push_back(std::move(stroke));
}

// Walks the segments until the distance falls inside one: over (0,0), (3,0), (3,4) a distance of 5
// leaves 2 for the second segment and gives (3,2). Past the end it returns the last point itself,
// so Feed's equality test is sure to hold.
glm::vec2 Finger::PointAlong(const std::vector<glm::vec2>& stroke) const {
  float left = travelled_;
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
    // The release point is read before pop_front, which destroys the stroke this reference names.
    input.QueuePointerUp(OnScreen(world, stroke.back()));
    strokes_.pop_front();
    pressed_ = atEnd_ = false;
    travelled_ = 0.0f;
    return;
  }
  if (!pressed_) {
    input.QueuePointerDown(OnScreen(world, stroke.front()));
    pressed_ = true;
    atEnd_ = stroke.size() == 1;
    return;
  }
  travelled_ += speed_ * frameTime;
  const glm::vec2 point = PointAlong(stroke);
  input.QueuePointerMove(OnScreen(world, point));
  atEnd_ = point == stroke.back();
}

}  // namespace tc
