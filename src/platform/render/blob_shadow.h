#pragma once
#include "platform/core/component.h"

namespace engine {

// A soft dark disc on the ground under its object, the cheap shadow of small moving things.
class BlobShadow : public Component {
 public:
  float radius = 0.25f;    // world units
  float height = 0.0f;     // where the disc lies, in world units below the object's position
  float strength = 0.35f;  // darkness at the centre, 0..1
};

}  // namespace engine
