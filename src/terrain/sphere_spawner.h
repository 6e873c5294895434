#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace tc {

// A physics test rig: from the first frame on it makes a copy of the sphere template at its own
// position (as its child) every `timer` seconds, each in a bright colour of a random hue and
// scaled up by a random factor between 1 and 2.
class SphereSpawner : public engine::Component {
 public:
  std::string sphereTemplate;  // a template whose root has a MeshRenderer
  float timer = 0.5f;          // seconds between spheres

 protected:
  void Start() override;

 private:
  engine::Routine Spawn();
  void SpawnOne();
};

}  // namespace tc
