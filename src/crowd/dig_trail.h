#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class BlobShadow;
class ParticleSystem;
}  // namespace engine

namespace tc {

class Raycaster;

// What the finger's digging looks like: small sand-coloured dirt bursts thrown up at the finger
// while it digs, and soft dark patches left along the stroke that fade as the trench settles.
// Sits beside the Raycaster; its bursts and patches are pooled objects of the scene.
class DigTrail : public engine::Component {
 public:
  float burstInterval = 0.05f;  // seconds between dirt bursts while digging
  float patchSpacing = 0.35f;   // world units between trail patches
  float patchSeconds = 1.2f;
  float patchRadius = 0.55f;
  float patchStrength = 0.3f;
  glm::vec4 dirtColour{0xD9 / 255.0f, 0xA8 / 255.0f, 0x6C / 255.0f, 1.0f};

  // Bursts thrown so far (tests).
  int burstCount() const { return bursts_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Patch {
    engine::Ref<engine::BlobShadow> shadow;
    float age = 1e9f;
  };

  void Burst(glm::vec3 at);
  void LeavePatch(glm::vec3 at);

  engine::Ref<Raycaster> raycaster_;
  std::vector<engine::Ref<engine::ParticleSystem>> dirt_;
  std::vector<Patch> patches_;
  size_t nextDirt_ = 0, nextPatch_ = 0;
  float sinceBurst_ = 1e9f;
  glm::vec3 lastPatch_{0.0f};
  bool wasDigging_ = false;
  int bursts_ = 0;
};

}  // namespace tc
