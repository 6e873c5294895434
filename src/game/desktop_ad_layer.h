#pragma once
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/native/native_binding.h"
#include "platform/native/simulated_ad_settings.h"

namespace tc {

// The native ad layer of a desktop or browser front end: none, or the simulated layer with the
// fault preset asked for, its placeholders shown over the game for a player (or a script) to
// watch and close; in a browser, unless none is asked for, the page's own layer when the page
// has one. Made before the game scene starts and ended before the world.
class DesktopAdLayer {
 public:
  DesktopAdLayer(engine::World& world, bool simulated, engine::SimulatedFault fault, bool none = false);

  // The preset named by --ad-fault (empty: none); throws std::runtime_error naming the option and
  // the presets for an unknown name, or when the layer is not the simulated one.
  static engine::SimulatedFault FaultFromOption(const std::string& name, bool simulated);

 private:
  std::optional<engine::NativeBinding> binding_;
};

}  // namespace tc
