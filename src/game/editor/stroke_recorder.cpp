#include "game/editor/stroke_recorder.h"

namespace tc {
namespace {

// Points of a drag closer than this to the last one add nothing to the stroke.
constexpr float kStrokeStep = 0.2f;

std::optional<glm::vec2> Rounded(std::optional<glm::vec2> point) {
  if (!point) return point;
  return glm::round(*point * 100.0f) / 100.0f;
}

}  // namespace

std::optional<std::vector<glm::vec2>> StrokeRecorder::Frame(const engine::Input& input, const GroundPoint& ground) {
  const std::optional<glm::vec2> point = Rounded(ground(input.pointerPosition()));
  if (input.pointerWentDown()) stroke_.clear();
  if ((input.pointerHeld() || input.pointerWentUp()) && point &&
      (stroke_.empty() || glm::distance(stroke_.back(), *point) >= kStrokeStep))
    stroke_.push_back(*point);
  if (!input.pointerWentUp() || stroke_.empty()) return std::nullopt;
  return std::exchange(stroke_, {});
}

std::optional<glm::vec2> StrokeRecorder::pressedAt() const {
  if (stroke_.empty()) return std::nullopt;
  return stroke_.front();
}

}  // namespace tc
