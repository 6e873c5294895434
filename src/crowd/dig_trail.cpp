#include "crowd/dig_trail.h"

#include <algorithm>

#include "crowd/raycaster.h"
#include "platform/core/world.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/particle_system.h"

namespace tc {
namespace {

// Enough for the bursts of half a second and the patches of a long stroke.
constexpr int kDirtPool = 12;
constexpr int kPatchPool = 40;

}  // namespace

void DigTrail::Start() {
  raycaster_ = gameObject().GetComponent<Raycaster>();
  for (int i = 0; i < kDirtPool; ++i) {
    auto& dirt = world().CreateObject("Dig Dirt").AddComponent<engine::ParticleSystem>();
    // Eight to twelve cubes a frame at most: one small burst every few frames.
    dirt.count = 9;
    dirt.size = 0.11f;
    dirt.speed = 1.6f;
    dirt.gravity = 7.0f;
    dirt.duration = 0.45f;
    dirt.color = dirtColour;
    dirt_.emplace_back(&dirt);
  }
  for (int i = 0; i < kPatchPool; ++i) {
    auto& shadow = world().CreateObject("Dig Patch").AddComponent<engine::BlobShadow>();
    shadow.radius = patchRadius;
    shadow.strength = 0.0f;
    patches_.push_back({&shadow});
  }
}

void DigTrail::Update() {
  const float dt = world().time().deltaTime;
  for (Patch& patch : patches_) {
    patch.age = std::min(patch.age + dt, 1e9f);
    if (engine::BlobShadow* shadow = patch.shadow.get())
      shadow->strength = patchStrength * std::clamp(1.0f - patch.age / patchSeconds, 0.0f, 1.0f);
  }
  sinceBurst_ += dt;
  const bool digging = raycaster_ && raycaster_->isDigging();
  if (!digging) {
    wasDigging_ = false;
    return;
  }
  const glm::vec3 at = raycaster_->digPoint();
  if (sinceBurst_ >= burstInterval) Burst(at);
  if (!wasDigging_ || glm::distance(at, lastPatch_) >= patchSpacing) LeavePatch(at);
  wasDigging_ = true;
}

void DigTrail::Burst(glm::vec3 at) {
  sinceBurst_ = 0.0f;
  engine::ParticleSystem* dirt = dirt_[nextDirt_].get();
  nextDirt_ = (nextDirt_ + 1) % dirt_.size();
  if (!dirt) return;
  dirt->transform().SetPosition(at);
  dirt->Play();
  ++bursts_;
}

void DigTrail::LeavePatch(glm::vec3 at) {
  lastPatch_ = at;
  Patch& patch = patches_[nextPatch_];
  nextPatch_ = (nextPatch_ + 1) % patches_.size();
  if (engine::BlobShadow* shadow = patch.shadow.get()) {
    shadow->transform().SetPosition(at);
    patch.age = 0.0f;
  }
}

}  // namespace tc
