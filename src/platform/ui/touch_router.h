#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"

namespace engine {

class Graphic;
class World;

// Routes the primary pointer to the user interface each frame; one per scene (on the canvas, for
// instance). A press goes to the topmost graphic under the pointer that catches it (canvases by
// draw order, then hierarchy order: children above their parent, later siblings above earlier
// ones), and from there to the nearest control on that object or above it. The control is
// clicked when the pointer is released over it again; a press and a release in the same frame
// make a tap, and a frame that gathered several taps delivers each of them in order.
class TouchRouter : public Component {
 public:
  // The topmost graphic that catches a touch at the screen point, or nullptr.
  static Graphic* TopmostAt(const World& world, glm::vec2 screenPoint);
  // The control a touch at the screen point reaches, or nullptr (nothing there, or a graphic
  // that belongs to no control took it).
  static Selectable* ControlAt(const World& world, glm::vec2 screenPoint);

 protected:
  void Update() override;

 private:
  void Press(glm::vec2 point);
  void Release(glm::vec2 point);

  Ref<Selectable> pressed_;
};

}  // namespace engine
