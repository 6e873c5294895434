#include "crowd/crowd_badge.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "crowd/soldiers_parent.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tc {

int CrowdBadge::CountOf(const SoldiersParent& crowd) {
  const auto& children = crowd.transform().children();
  return static_cast<int>(std::count_if(children.begin(), children.end(),
                                        [](const engine::Transform* c) { return !c->gameObject().isDestroyPending(); }));
}

void CrowdBadge::Start() {
  crowd_ = world().FindObjectOfType<SoldiersParent>();
  bar_.Find(world());
}

void CrowdBadge::Update() {
  const engine::Camera* camera = engine::Camera::Main(world());
  if (!crowd_) crowd_ = world().FindObjectOfType<SoldiersParent>();
  // Over the crowd's middle and just above its far heads, so it never hides them; a median and
  // a high share rather than the extremes, so that stragglers and a runner ahead do not pull it
  // away from the group.
  xs_.clear();
  ys_.clear();
  if (crowd_ && camera)
    for (const engine::Transform* child : crowd_->transform().children()) {
      if (child->gameObject().isDestroyPending()) continue;
      const glm::vec3 head = camera->WorldToScreenPoint(child->position() + glm::vec3(0.0f, headHeight, 0.0f));
      if (head.z <= 0.0f) continue;
      xs_.push_back(head.x);
      ys_.push_back(head.y);
    }
  if (xs_.empty()) {
    transform().SetLocalScale(glm::vec3(0.0f));
    return;
  }
  auto share = [](std::vector<float>& values, float fraction) {
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<float>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
  };
  const float centreX = share(xs_, 0.5f);
  const float topY = share(ys_, 0.85f);
  const int count = CountOf(*crowd_);
  if (count != shown_) {
    // A change during a pulse swells it again from the size it has.
    if (shown_ >= 0) {
      if (pulse_ >= pulseSeconds) pulse_ = 0.0f;
      else if (pulse_ > pulseSeconds / 2.0f) pulse_ = pulseSeconds - pulse_;
    }
    shown_ = count;
    if (countText) countText->text = std::to_string(count);
  }
  pulse_ = std::min(pulse_ + world().time().deltaTime, pulseSeconds);
  const float arch = std::sin(std::numbers::pi_v<float> * pulse_ / pulseSeconds);
  transform().SetLocalScale(glm::vec3(1.0f + (peakScale - 1.0f) * arch));
  const auto* rect = gameObject().GetComponent<engine::RectTransform>();
  const float half = rect ? rect->rect().size.y * 0.5f * bar_.CanvasScale(world()) : 0.0f;
  // Kept clear of the top bar by its own half height.
  const float y = std::min(topY + half + gap * bar_.CanvasScale(world()), bar_.BottomPixels(world()) - half * peakScale);
  transform().SetPosition({centreX, y, 0.0f});
}

}  // namespace tc
