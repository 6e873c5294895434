#include "flow/scale_in_on_show.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"

namespace tc {

void ScaleInOnShow::Update() {
  const bool visible = engine::CanvasGroup::CombinedAlpha(gameObject()) > 0.0f;
  if (visible && !wasVisible) elapsed = 0.0f;
  wasVisible = visible;
  if (!visible) return;
  elapsed = std::min(elapsed + world().time().unscaledDeltaTime, seconds);
  const float t = seconds > 0.0f ? elapsed / seconds : 1.0f;
  constexpr float kBack = 1.70158f;
  const float u = t - 1.0f;
  const float eased = overshoot ? 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u : 1.0f - u * u;
  transform().SetLocalScale(glm::vec3(startScale + (1.0f - startScale) * eased));
}

}  // namespace tc
