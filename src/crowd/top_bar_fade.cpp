#include "crowd/top_bar_fade.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace tc {

void TopBarFade::Start() { bar_.Find(world()); }

void TopBarFade::Update() {
  const engine::Camera* camera = engine::Camera::Main(world());
  if (!label || !camera) return;
  // The label's top edge: half a line above its centre, along the camera's up.
  const glm::vec3 centre = label->transform().position();
  const glm::vec3 top = centre + camera->transform().up() * (label->characterSize * 0.5f);
  const float topY = camera->WorldToScreenPoint(top).y;
  const float bottom = bar_.BottomPixels(world());
  const float fade = fadeUnits * bar_.CanvasScale(world());
  label->color.a = std::clamp((bottom - topY) / std::max(fade, 1.0f), 0.0f, 1.0f);
}

}  // namespace tc
