/*
 * Turns a 2D polyline into a wall mesh, built anew on each change of points or depth and handed to
 * the mesh collider.
 */
#include "platform/physics/edge_collider.h"

#include <memory>

namespace engine {

void EdgeCollider::SetPoints(std::vector<glm::vec2> points) {
  points_ = std::move(points);
  RebuildWall();
}

void EdgeCollider::SetHalfDepth(float halfDepth) {
  halfDepth_ = halfDepth;
  RebuildWall();
}

void EdgeCollider::RebuildWall() {
  auto wall = std::make_shared<Mesh>();
  // Fewer than two points leave the mesh empty.
  for (size_t i = 1; i < points_.size(); ++i) {
    const glm::vec2 a = points_[i - 1], b = points_[i];
    if (a == b) continue;
    const auto first = static_cast<std::uint32_t>(wall->vertices.size());
    // Each segment adds its own four corners; the two triangles share the diagonal from first + 1
    // to first + 2.
    wall->vertices.insert(wall->vertices.end(), {{a, -halfDepth_}, {a, halfDepth_}, {b, -halfDepth_}, {b, halfDepth_}});
    wall->triangles.insert(wall->triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
  }
  ++wall->version;
  SetMesh(std::move(wall));
}

}  // namespace engine
