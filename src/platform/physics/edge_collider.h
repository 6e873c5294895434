#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/mesh_collider.h"

namespace engine {

// A static outline in the object's x–y plane: a polyline of 2D points (open; repeat the first
// point at the end to close it). The physics is 3D, so the outline becomes a thin wall of
// triangles standing along it and reaching halfDepth to either side in z; bodies in the x–y plane
// (their z frozen, as a flat scene has them) collide with it like any mesh. Segments of zero length
// add nothing.
class EdgeCollider : public MeshCollider {
 public:
  static constexpr float kDefaultHalfDepth = 1.0f;

  const std::vector<glm::vec2>& points() const { return points_; }
  // Rebuilds the wall; only the parts whose segments moved are replaced in the physics.
  void SetPoints(std::vector<glm::vec2> points);
  float halfDepth() const { return halfDepth_; }
  void SetHalfDepth(float halfDepth);

 private:
  void RebuildWall();

  std::vector<glm::vec2> points_;
  float halfDepth_ = kDefaultHalfDepth;
};

}  // namespace engine
