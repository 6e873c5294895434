#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace engine {

// Draws its object's mesh (MeshFilter) with a material; nothing is drawn while it is disabled.
// Materials are shared: give an object a Material of its own when its colour must differ.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Material> material = std::make_shared<Material>();
};

}  // namespace engine
