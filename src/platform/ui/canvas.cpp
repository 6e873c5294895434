#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// The search starts at the parent, so a canvas does not count as nested in itself.
bool IsNested(const Canvas& canvas) {
  const Transform* parent = canvas.transform().parent();
  return parent && parent->gameObject().GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace

RectTransform& Canvas::rectTransform() const { return *gameObject().GetComponent<RectTransform>(); }

glm::vec2 Canvas::ScreenSize() const {
  return {static_cast<float>(world().device().screenWidth), static_cast<float>(world().device().screenHeight)};
}

float Canvas::WantedScaleFactor() const {
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

void Canvas::Awake() {
  // Refresh dereferences the RectTransform, so it has to be there first.
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  Refresh();
}

void Canvas::Refresh() {
  if (IsNested(*this)) return;
  fittedScreen_ = ScreenSize();
  scaleFactor_ = WantedScaleFactor();
  RectTransform& area = rectTransform();
  // Size times scale gives the screen again: 1080 x 1920 pixels at scale 2 make 540 x 960 units.
  area.SetSizeDelta(fittedScreen_ / scaleFactor_);
  transform().SetLocalScale(glm::vec3(scaleFactor_));
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The position is where the pivot falls on the screen, which puts the lower left corner at pixel
  // (0, 0).
  transform().SetLocalPosition({fittedScreen_ * area.pivot(), 0.0f});
}

void Canvas::Update() {
  if (ScreenSize() != fittedScreen_ || WantedScaleFactor() != scaleFactor_) Refresh();
}

std::vector<Canvas*> Canvas::InDrawOrder(const World& world) { return InDrawOrder(world.FindObjectsOfType<Canvas>()); }

std::vector<Canvas*> Canvas::InDrawOrder(std::vector<Canvas*> roots) {
  std::erase_if(roots, [](const Canvas* canvas) { return !canvas->isActiveAndEnabled() || IsNested(*canvas); });
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

}  // namespace engine
