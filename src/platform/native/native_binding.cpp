#include "platform/native/native_binding.h"

#include "platform/core/world.h"

namespace engine {
namespace {

// The innermost live binding; each remembers the one it replaced.
NativeBinding* innermost = nullptr;

}  // namespace

NativeBinding::NativeBinding(World& world, std::shared_ptr<NativeLayer> layer)
    : world_(world), layer_(std::move(layer)), previousPlatform_(world.device().platform), previous_(innermost) {
  innermost = this;
  if (layer_->present()) world_.device().platform = "Android";
  world_.SetNativePump([&world = world_, layer = layer_] { layer->Pump(world); });
}

NativeBinding::~NativeBinding() {
  // Bindings are scoped objects: they end in reverse order of their start, before their world.
  innermost = previous_;
  world_.device().platform = previousPlatform_;
  const std::shared_ptr<NativeLayer> outer = Current(world_);
  if (outer) world_.SetNativePump([&world = world_, outer] { outer->Pump(world); });
  else world_.SetNativePump({});
}

std::shared_ptr<NativeLayer> NativeBinding::Current(const World& world) {
  for (const NativeBinding* binding = innermost; binding; binding = binding->previous_)
    if (&binding->world_ == &world) return binding->layer_;
  return nullptr;
}

}  // namespace engine
