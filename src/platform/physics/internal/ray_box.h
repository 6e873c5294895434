#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace engine::detail {

// 1 / direction, with zero components made tiny instead, so that no 0 × infinity appears.
inline glm::vec3 SafeInverse(glm::vec3 direction) {
  for (int axis = 0; axis < 3; ++axis)
    if (direction[axis] == 0.0f) direction[axis] = 1e-30f;
  return 1.0f / direction;
}

// Whether the ray (with precomputed inverse direction) meets the box before reach.
inline bool RayMeetsBox(glm::vec3 origin, glm::vec3 inverse, glm::vec3 min, glm::vec3 max, float reach) {
  const glm::vec3 t0 = (min - origin) * inverse, t1 = (max - origin) * inverse;
  const glm::vec3 lo = glm::min(t0, t1), hi = glm::max(t0, t1);
  const float enter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
  const float leave = std::min(std::min(hi.x, hi.y), std::min(hi.z, reach));
  return enter <= leave;
}

}  // namespace engine::detail
