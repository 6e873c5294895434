#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/mesh.h"

namespace engine {

// Holds the mesh an object draws with, and optionally a cheaper one of the same look for when the
// object stands far from the camera.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  // Drawn instead of mesh from farDistance away from the camera on, until the object comes back
  // within kNearAgain of that distance: one standing at the edge does not flicker between the two.
  std::shared_ptr<Mesh> farMesh;
  float farDistance = 0.0f;
  static constexpr float kNearAgain = 0.9f;
};

}  // namespace engine
