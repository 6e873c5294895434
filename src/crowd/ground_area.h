#pragma once
#include <limits>

#include "platform/core/math.h"

namespace tc {

// The ground a crowd may stand on: a rectangle of the x-z plane and a lowest height. A soldier
// outside it has walked past the level's rim or fallen below it and will never come back.
struct GroundArea {
  glm::vec2 min{-std::numeric_limits<float>::infinity()};  // (x, z)
  glm::vec2 max{std::numeric_limits<float>::infinity()};   // (x, z)
  float lowestY = -std::numeric_limits<float>::infinity();

  bool Contains(glm::vec3 p) const {
    return p.y >= lowestY && p.x >= min.x && p.x <= max.x && p.z >= min.y && p.z <= max.y;
  }
};

}  // namespace tc
