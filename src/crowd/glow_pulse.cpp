#include "crowd/glow_pulse.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace tc {

void GlowPulse::OnEnable() {
  elapsed_ = 0.0f;
  Apply();
}

void GlowPulse::Update() {
  if (elapsed_ >= seconds) return;
  elapsed_ += world().time().deltaTime;
  Apply();
}

void GlowPulse::Apply() {
  const float t = seconds > 0.0f ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f;
  const float fade = (1.0f - t) * (1.0f - t);
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
    renderer->material->SetFloat("_Glow", restGlow + (peakGlow - restGlow) * fade);
}

}  // namespace tc
