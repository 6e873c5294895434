#pragma once
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace tc {

// Keeps its object where the target is, every frame (a backdrop that travels with the camera).
class Sky : public engine::Component {
 public:
  engine::ObjectRef target;

 protected:
  void Update() override;
};

}  // namespace tc
