/*
 * Lifts a toast from its starting height by elapsed unscaled time, fades it if it has a
 * CanvasGroup, and ends by calling DestroySelf on its MOXToast.
 */
#include "services/toast_animation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "services/mox_toast.h"

namespace tc {

void ToastAnimation::Start() { startY = transform().localPosition().y; }

void ToastAnimation::Update() {
  elapsed += world().time().unscaledDeltaTime;
  const float t = std::min(elapsed / seconds, 1.0f);
  glm::vec3 position = transform().localPosition();
  // Out-quad: quick at first, settling at the top.
  position.y = startY + rise * (1.0f - (1.0f - t) * (1.0f - t));
  transform().SetLocalPosition(position);
  // Alpha stays 1 until t = 2/3, then falls linearly: t = 0.8 gives 0.6.
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = std::min(1.0f, 3.0f * (1.0f - t));
  if (t >= 1.0f) gameObject().GetComponent<MOXToast>()->DestroySelf();
}

}  // namespace tc
