#include "platform/ui/touch_router.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine {
namespace {

// Walks the subtree in drawing order (an object, then its children in order), keeping the last
// graphic that catches the touch: it is drawn above every earlier one.
void TopmostIn(const GameObject& object, glm::vec2 screenPoint, Graphic*& topmost) {
  if (!object.activeInHierarchy()) return;
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->Raycast(screenPoint)) topmost = graphic;
  for (const Transform* child : object.transform().children()) TopmostIn(child->gameObject(), screenPoint, topmost);
}

}  // namespace

Graphic* TouchRouter::TopmostAt(const World& world, glm::vec2 screenPoint) {
  Graphic* topmost = nullptr;
  for (const Canvas* canvas : Canvas::InDrawOrder(world)) TopmostIn(canvas->gameObject(), screenPoint, topmost);
  return topmost;
}

Selectable* TouchRouter::ControlAt(const World& world, glm::vec2 screenPoint) {
  const Graphic* hit = TopmostAt(world, screenPoint);
  if (!hit) return nullptr;
  for (const Transform* t = &hit->transform(); t; t = t->parent())
    for (Selectable* control : t->gameObject().GetComponents<Selectable>())
      if (control->isActiveAndEnabled()) return control;
  return nullptr;
}

void TouchRouter::Update() {
  const Input& input = world().input();
  const glm::vec2 point = input.pointerPosition();
  if (input.pointerWentDown()) {
    pressed_ = ControlAt(world(), point);
    if (Selectable* control = pressed_.get()) control->OnPointerDown(point);
  } else if (input.pointerHeld()) {
    if (Selectable* control = pressed_.get()) control->OnDrag(point);
  }
  if (input.pointerWentUp()) {
    Selectable* control = pressed_.get();
    pressed_ = nullptr;
    if (control && ControlAt(world(), point) == control) control->OnPointerClick();
  }
}

}  // namespace engine
