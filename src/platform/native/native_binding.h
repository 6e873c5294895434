#pragma once
#include <memory>

#include "platform/native/native_layer.h"

namespace engine {

class World;

// Connects a native layer to a world for as long as the binding lives: the world pumps the layer
// every frame, the device's platform reads "Android" when the layer is present, and Current()
// hands the layer out. Ending the binding undoes all three; bindings are scoped objects that end
// in reverse order of their start, before their world.
class NativeBinding {
 public:
  NativeBinding(World& world, std::shared_ptr<NativeLayer> layer);
  ~NativeBinding();
  NativeBinding(const NativeBinding&) = delete;
  NativeBinding& operator=(const NativeBinding&) = delete;

  // The layer bound to that world, or nothing (no native layer: off the device).
  static std::shared_ptr<NativeLayer> Current(const World& world);

 private:
  World& world_;
  std::shared_ptr<NativeLayer> layer_;
  std::string previousPlatform_;
  NativeBinding* previous_ = nullptr;
};

}  // namespace engine
