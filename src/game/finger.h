#pragma once
#include <deque>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace tc {

// Drags the pointer along world-space strokes through the main camera, as a finger on the glass
// would: it presses at a stroke's first point, slides along it at a steady speed (re-projecting
// every frame, so a moving camera is followed) and lifts for a frame before the next stroke. Like a
// finger it cannot reach past the screen's edge: it waits there until the camera brings the next
// stretch of the stroke into view.
class Finger {
 public:
  // Speed along the ground in world units per second.
  explicit Finger(float speed) : speed_(speed) {}

  // Queues a stroke of world (x, z) points on the ground (y = 0).
  void Drag(std::vector<glm::vec2> stroke);
  // Queues this frame's pointer events; call before stepping the frame.
  void Feed(engine::World& world, float frameTime);

 private:
  glm::vec2 PointAlong(const std::vector<glm::vec2>& stroke, float travelled) const;

  float speed_;
  std::deque<std::vector<glm::vec2>> strokes_;
  bool pressed_ = false;
  bool atEnd_ = false;
  float travelled_ = 0.0f;
};

}  // namespace tc
