#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace engine {
class World;
}

namespace tc {

// The root of a toast: a short message over the game that removes itself when its animation ends.
class MOXToast : public engine::Component {
 public:
  // The toast template the service object makes its toasts from.
  static constexpr std::string_view kTemplateName = "MOXToast";
  // Registers the toast template: a text label and a short rise that ends by calling DestroySelf.
  static void RegisterTemplate(engine::World& world);

  // Destroys the toast's object.
  void DestroySelf();
};

}  // namespace tc
