#include "crowd/hit_flash.h"

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace tc {
namespace {

constexpr const char* kSecondColor = "_SecondColor";
constexpr const char* kGlow = "_Glow";
// Light of its own, so that the white reads on the figure's shaded side too.
constexpr float kFlashGlow = 0.6f;

}  // namespace

void HitFlash::Flash() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  engine::Material& material = *renderer->material;
  // A hit during a flash only makes it last; the colours saved are the figure's own.
  if (!isFlashing()) {
    color_ = material.color;
    second_ = material.GetVector(kSecondColor);
    glow_ = material.GetFloat(kGlow);
  }
  material.color = glm::vec4(1.0f, 1.0f, 1.0f, color_.a);
  material.SetVector(kSecondColor, glm::vec4(1.0f, 1.0f, 1.0f, second_.a));
  material.SetFloat(kGlow, kFlashGlow);
  left_ = seconds;
}

void HitFlash::Update() {
  if (!isFlashing()) return;
  left_ -= world().time().deltaTime;
  if (!isFlashing()) Restore();
}

void HitFlash::Restore() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  renderer->material->color = color_;
  renderer->material->SetVector(kSecondColor, second_);
  renderer->material->SetFloat(kGlow, glow_);
}

}  // namespace tc
