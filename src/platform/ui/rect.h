#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges at min count as inside, edges at max do not, so neighbouring rectangles never share a point.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x < min.x + size.x && point.y >= min.y && point.y < min.y + size.y;
  }
};

}  // namespace engine
