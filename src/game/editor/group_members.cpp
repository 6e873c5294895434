#include "game/editor/group_members.h"

#include <cmath>
#include <limits>

namespace tc {
namespace {

// A member nearer than this part of the spacing stands in the lattice point's place.
constexpr float kTakenWithin = 0.75f;

bool Free(glm::vec2 point, const std::vector<glm::vec2>& members, float spacing) {
  for (glm::vec2 member : members)
    if (glm::distance(member, point) < kTakenWithin * spacing) return false;
  return true;
}

// Nearer the middle first; at the same distance, the row across the middle (smaller |z|), then
// the left side.
bool Before(glm::vec2 a, glm::vec2 b) {
  const float da = glm::length(a), db = glm::length(b);
  if (std::abs(da - db) > 1e-4f) return da < db;
  if (std::abs(std::abs(a.y) - std::abs(b.y)) > 1e-4f) return std::abs(a.y) < std::abs(b.y);
  return a.x < b.x;
}

}  // namespace

glm::vec2 NextMemberPlace(const std::vector<glm::vec2>& members, float spacing) {
  // Enough lattice rings that a free point is among them even when every member takes one.
  const int reach = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(members.size()) + 1.0f))) + 1;
  glm::vec2 best{0.0f};
  bool found = false;
  for (int row = -reach; row <= reach; ++row) {
    for (int column = -reach; column <= reach; ++column) {
      const glm::vec2 point = glm::vec2(column, row) * spacing;
      if (!Free(point, members, spacing) || (found && !Before(point, best))) continue;
      best = point;
      found = true;
    }
  }
  return best;
}

}  // namespace tc
