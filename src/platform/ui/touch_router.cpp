#include "platform/ui/touch_router.h"

#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_order.h"

namespace engine {

Graphic* TouchRouter::TopmostAt(const World& world, glm::vec2 screenPoint) {
  // The last graphic in drawing order that catches the touch is drawn above every earlier one.
  Graphic* topmost = nullptr;
  WalkUiInDrawOrder(
      Canvas::InDrawOrder(world),
      [&](const GameObject& object) {
        for (Graphic* graphic : object.GetComponents<Graphic>())
          if (graphic->Raycast(screenPoint)) topmost = graphic;
        return true;
      },
      [](const GameObject&) {});
  return topmost;
}

Selectable* TouchRouter::ControlAt(const World& world, glm::vec2 screenPoint) {
  const Graphic* hit = TopmostAt(world, screenPoint);
  if (!hit) return nullptr;
  // Starts at the hit object itself, so the nearest active control wins; disabled ones are passed
  // over.
  for (const Transform* t = &hit->transform(); t; t = t->parent())
    for (Selectable* control : t->gameObject().GetComponents<Selectable>())
      if (control->isActiveAndEnabled()) return control;
  return nullptr;
}

void TouchRouter::Update() {
  const Input& input = world().input();
  // Each press and release in order, so every tap of a burst reaches the control it was on.
  for (const Input::PointerEdge& edge : input.pointerEdges()) {
    if (edge.down) Press(edge.position);
    else Release(edge.position);
  }
  if (input.pointerHeld() && input.pointerEdges().empty())
    if (Selectable* control = pressed_.get()) control->OnDrag(input.pointerPosition());
}

void TouchRouter::Press(glm::vec2 point) {
  pressed_ = ControlAt(world(), point);
  if (Selectable* control = pressed_.get()) {
    control->pressed_ = true;
    control->OnPointerDown(point);
  }
}

void TouchRouter::Release(glm::vec2 point) {
  Selectable* control = pressed_.get();
  pressed_ = nullptr;
  if (!control) return;
  control->pressed_ = false;
  if (ControlAt(world(), point) == control) control->OnPointerClick();
}

}  // namespace engine
