#include "crowd/gate_popups.h"

#include <algorithm>
#include <string>

#include "crowd/amount_effector.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace tc {

void GatePopups::Awake() {
  AmountEffector::onActed.Subscribe<&GatePopups::Show>(*this);
  popups_.resize(labels.size());
}

void GatePopups::Start() { bar_.Find(world()); }

void GatePopups::Show(AmountEffector& gate, int change) {
  if (popups_.empty() || change == 0) return;
  const engine::Ref<AmountEffector> handle(&gate);
  auto same = std::find_if(popups_.begin(), popups_.end(), [&](const Popup& p) {
    return p.gate == handle && p.age < mergeSeconds && (p.total > 0) == (change > 0);
  });
  if (same == popups_.end()) {
    same = popups_.begin() + static_cast<std::ptrdiff_t>(next_);
    next_ = (next_ + 1) % popups_.size();
    *same = Popup{.gate = handle, .at = gate.transform().position() + glm::vec3(0.0f, startHeight, 0.0f)};
  }
  same->total += change;
  same->age = 0.0f;
  engine::Text& label = *labels[static_cast<size_t>(same - popups_.begin())];
  // The minus sign, not a hyphen: it is as wide as the plus.
  label.text = (same->total > 0 ? "+" : "\u2212") + std::to_string(std::abs(same->total));
  label.color = same->total > 0 ? gainColour : lossColour;
  Place(*same, label);
}

void GatePopups::Update() {
  for (size_t i = 0; i < popups_.size(); ++i) {
    Popup& popup = popups_[i];
    engine::Text* label = labels[i].get();
    if (!label) continue;
    popup.age = std::min(popup.age + world().time().deltaTime, 1e9f);
    Place(popup, *label);
  }
}

void GatePopups::Place(Popup& popup, engine::Text& label) {
  const engine::Camera* camera = engine::Camera::Main(world());
  const float t = popup.age / seconds;
  const glm::vec3 screen = camera ? camera->WorldToScreenPoint(popup.at) : glm::vec3(0.0f, 0.0f, -1.0f);
  if (t >= 1.0f || screen.z <= 0.0f) {
    label.transform().SetLocalScale(glm::vec3(0.0f));
    return;
  }
  const float scale = bar_.CanvasScale(world());
  // A quick pop to full size, then a slow rise that fades out over the second half.
  const float pop = std::min(popup.age / 0.08f, 1.0f);
  label.transform().SetLocalScale(glm::vec3(0.6f + 0.6f * pop - 0.2f * std::clamp((popup.age - 0.08f) / 0.1f, 0.0f, 1.0f)));
  label.color.a = std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
  const float y = std::min(screen.y + riseUnits * scale * (1.0f - (1.0f - t) * (1.0f - t)), bar_.BottomPixels(world()) - 40.0f * scale);
  label.transform().SetPosition({screen.x, y, 0.0f});
}

}  // namespace tc
