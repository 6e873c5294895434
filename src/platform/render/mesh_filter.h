#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/mesh.h"

namespace engine {

// Holds the mesh an object draws with.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

}  // namespace engine
