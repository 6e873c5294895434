#include "tutorial/drag_hint.h"

#include <algorithm>
#include <cmath>

#include "flow/core/game_flow.h"
#include "flow/core/stored_prefs_manager.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tc {

void DragHint::Update() {
  engine::Image* image = hand.get();
  if (!image) return;
  const bool firstLevel = world().prefs().GetInt(StoredPrefsManager::LEVELKEY, 0) == 0;
  if (GameFlow::IsGame() && world().input().pointerHeld()) dug_ = true;
  showing_ = firstLevel && GameFlow::IsGame() && !dug_;
  if (!showing_) {
    image->color.a = 0.0f;
    clock_ = 0.0f;
    return;
  }
  // Real time: the hint keeps moving whatever the game's time scale.
  clock_ = std::fmod(clock_ + world().time().unscaledDeltaTime, slideSeconds + pauseSeconds);
  const float t = std::min(clock_ / slideSeconds, 1.0f);
  const float eased = t * (2.0f - t);
  image->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(glm::mix(from, to, eased));
  // In over the first fifth, out over the last, none in the pause.
  const float fade = clock_ >= slideSeconds ? 0.0f : std::min({1.0f, t * 5.0f, (1.0f - t) * 5.0f});
  image->color.a = fade;
}

}  // namespace tc
