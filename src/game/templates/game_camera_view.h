#pragma once
#include <cmath>

#include "platform/core/math.h"

namespace tc {

// The game camera's authored values, in one place: the template places the camera with them and
// the level check asks what that camera can see.
struct GameCameraView {
  // On the centre line, where the final run gathers the crowd.
  float x = 0.0f;
  // Low enough that a soldier at the follow distance stands over 30 px tall on a 540 × 960 screen.
  float height = 9.0f;
  // Tilted so that figures, gates and the castle show their sides, with the leading soldier a
  // little below the middle of the screen and the ground ahead, up to the next gate, above it.
  float pitchDegrees = 46.0f;
  // Vertical, in degrees: wide enough for the trench's gates on either side of the crowd.
  float fieldOfView = 64.0f;
  // A tenth of the gap per frame: smooth at 60 frames per second, yet it keeps up with a run.
  float moveSpeed = 0.1f;
  // A small shake when a subtractor takes a soldier or the castle's door gives way.
  float shakeAmplitude = 0.12f;
  float shakeSeconds = 0.2f;
  // The portrait screen the game is laid out for (1080 × 1920): its width over its height.
  float referenceAspect = 9.0f / 16.0f;

  // The camera's view direction.
  glm::vec3 Forward() const {
    const float pitch = glm::radians(pitchDegrees);
    return {0.0f, -std::sin(pitch), std::cos(pitch)};
  }

  // Half the width the camera sees at a point's depth, when the camera stands `behind` units
  // behind the point along z (as it does behind the leading soldier); 0 behind the camera.
  float HalfWidthAt(glm::vec3 point, float behind, float aspect) const {
    const glm::vec3 camera(x, height, point.z - behind);
    const float depth = glm::dot(point - camera, Forward());
    if (depth <= 0.0f) return 0.0f;
    return depth * std::tan(glm::radians(fieldOfView) * 0.5f) * aspect;
  }
};

inline constexpr GameCameraView kGameCameraView{};

}  // namespace tc
