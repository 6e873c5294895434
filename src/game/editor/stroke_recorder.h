#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace tc {

// Follows the pointer's drags over the ground, one frame at a time, and hands back each drag as a
// stroke of ground points (to the centimetre, so a saved source reads as an author writes it)
// when the pointer lifts.
class StrokeRecorder {
 public:
  // The ground point (x, z) under a screen point, if the ground is there.
  using GroundPoint = std::function<std::optional<glm::vec2>(glm::vec2 screen)>;

  // The stroke that ended this frame; none while a drag goes on or when it never met the ground.
  std::optional<std::vector<glm::vec2>> Frame(const engine::Input& input, const GroundPoint& ground);
  // The first point of the drag going on (where a click landed).
  std::optional<glm::vec2> pressedAt() const;

 private:
  std::vector<glm::vec2> stroke_;
};

}  // namespace tc
