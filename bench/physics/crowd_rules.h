#pragma once
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

// What a soldier or an enemy of the benchmarks decides each frame from its queries, shared by
// the engine's physics and the plain Bullet baseline so that both do the same work.
namespace crowd {

inline constexpr float kSoldierSpeed = 3.0f;
inline constexpr float kEnemySpeed = 2.0f;
inline constexpr float kDetectionRadius = 4.0f;
inline constexpr float kStraightProbe = 1.5f;

// 30 % of the way to full speed towards the target, every frame.
inline glm::vec3 Chase(glm::vec3 velocity, glm::vec3 from, glm::vec3 to, float speed) {
  const glm::vec3 gap = to - from;
  const float length = glm::length(gap);
  if (length <= 0.0f) return velocity;
  return velocity + 0.3f * (speed * gap / length - velocity);
}

// Forward, swung right as the angle grows, never backwards.
inline glm::vec3 Heading(float lookAngle) {
  return glm::normalize(std::abs(std::cos(lookAngle)) * glm::vec3(0, 0, 1) + std::sin(lookAngle) * glm::vec3(1, 0, 0));
}

// A small generator per agent, so that runs repeat.
struct Dice {
  std::uint32_t state;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// Free running: probe along the heading (0.5 to 1 units) and straight ahead (1.5 units).
struct Runner {
  float lookAngle = 0.0f;
  float steering = 1.5f;
  // The velocity to write, given the two probes' results; keeps the old one when blocked.
  glm::vec3 Run(glm::vec3 velocity, bool headingBlocked, bool straightBlocked, float dt) {
    if (!headingBlocked) return Heading(lookAngle) * kSoldierSpeed;
    lookAngle += dt * steering;
    if (!straightBlocked) lookAngle = 0.0f;
    return velocity;
  }
};

}  // namespace crowd
