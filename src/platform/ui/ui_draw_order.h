#pragma once
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace engine {

// The one order in which the user interface is drawn and in which touches look for what lies on
// top: canvases by their sorting order, then each canvas's hierarchy with an object before its
// children and children in order. What is visited later is drawn above what came before, so the
// last graphic that catches a touch is the one the player sees.
//
// `enter(object)` is called for every active object below (and including) the canvases; when it
// returns false the object's children are skipped. `leave(object)` follows once its children are
// done.
// The canvases come from Canvas::InDrawOrder.
template <class Enter, class Leave>
void WalkUiInDrawOrder(const std::vector<Canvas*>& canvases, Enter&& enter, Leave&& leave) {
  auto walk = [&](auto& self, const GameObject& object) -> void {
    if (!object.activeInHierarchy()) return;
    if (enter(object))
      for (const Transform* child : object.transform().children()) self(self, child->gameObject());
    leave(object);
  };
  for (const Canvas* canvas : canvases) walk(walk, canvas->gameObject());
}

}  // namespace engine
